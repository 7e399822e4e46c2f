/*
 * Checks the processor that gives a bridged object's entity a handle to an Animator found in its
 * hierarchy. The fixture builds a service that knows this processor by name and attaches a
 * recording log sink. The tests build objects, bridge the root, and run one step in which the
 * entity is created and processed. One test then destroys the Animator and the ship in turn to see
 * what the game context still reports.
 */
#include "Sources/Features/SceneObjectEntity/Processors/AddAnimatorComponent.h"

#include "Engine/Animation/Animator.h"
#include "Tests/Sources/Features/Support/BridgeFixture.h"

#include <gtest/gtest.h>

namespace Ostrel {
namespace {

class AddAnimatorComponentTest : public ::testing::Test {
protected:
    AddAnimatorComponentTest() {
        world_.service =
            std::make_shared<EntityProcessorService>(std::vector<EntityProcessorService::NamedProcessor>{
                {"AddAnimatorComponent", std::make_shared<AddAnimatorComponent>()}});
        // The body runs after the member initialisers, so records_ is already built although it is
        // declared further down.
        world_.runtime.log().AddSink(records_);
    }
    Testing::BridgeWorld world_;
    std::shared_ptr<engine::RecordingLogSink> records_ = std::make_shared<engine::RecordingLogSink>();
};

TEST_F(AddAnimatorComponentTest, TheEntityHoldsAWeakHandleToTheAnimatorOfAnActiveChild) {
    engine::GameObject& ship = world_.runtime.CreateGameObject("Ship");
    engine::GameObject& hidden = world_.runtime.CreateGameObject("Hidden");
    hidden.transform().SetParent(&ship.transform());
    hidden.AddComponent<engine::Animator>();
    // The inactive Animator makes the pointer comparison below meaningful: the handle must belong
    // to Body, not Hidden.
    hidden.SetActive(false);
    engine::GameObject& body = world_.runtime.CreateGameObject("Body");
    body.transform().SetParent(&ship.transform());
    engine::Animator& animator = body.AddComponent<engine::Animator>();
    SceneObjectEntity& goe = world_.AddBridge(ship, {"AddAnimatorComponent"});
    world_.runtime.Step(0.1f);

    ASSERT_TRUE(goe.entity()->hasAnimator());
    EXPECT_EQ(goe.entity()->animator().value.Get(), &animator);
    EXPECT_TRUE(world_.contexts.game().hasAnimator());
    world_.runtime.DestroyImmediate(animator);
    EXPECT_EQ(world_.contexts.game().animator().value.Get(), nullptr); // reads null, never dangles

    world_.runtime.DestroyImmediate(ship);
    EXPECT_FALSE(world_.contexts.game().hasAnimator());
}

TEST_F(AddAnimatorComponentTest, AnObjectWithoutAnAnimatorGetsNothingAndTheErrorIsLogged) {
    engine::GameObject& ship = world_.runtime.CreateGameObject("Ship");
    SceneObjectEntity& goe = world_.AddBridge(ship, {"AddAnimatorComponent"});
    world_.runtime.Step(0.1f);
    // The missing Animator must not stop the entity itself from being created.
    ASSERT_NE(goe.entity(), nullptr);
    EXPECT_FALSE(goe.entity()->hasAnimator());
    EXPECT_TRUE(records_->ContainsFrom("AddAnimatorComponent", "No Animator component found"));
}

} // namespace
} // namespace Ostrel
