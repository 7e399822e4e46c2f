/*
 * Checks the lookup of a game entity by the SmartReference asset its scene object carries. Named
 * builds the object with its bridge and wrapper, the tests create and end the entity through the
 * bridge, and ContextsExtensions is asked for the result.
 */
#include "Sources/Features/SmartReferences/Views/SmartReferenceWrapper.h"
#include "Sources/Generated/ContextsExtensions.h"
#include "Tests/Sources/Features/Support/BridgeFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ostrel {
namespace {

class SmartReferenceTest : public ::testing::Test, protected Testing::BridgeWorld {
protected:
    SceneObjectEntity& Named(const char* name) {
        engine::GameObject& object = runtime.CreateGameObject(name);
        // Kept inactive while it is put together, so the wrapper has its asset before the test
        // creates the entity by hand.
        object.SetActive(false);
        SceneObjectEntity& goe = AddBridge(object);
        object.AddComponent<SmartReferenceWrapper>().smartReference = asset_;
        return goe;
    }

    std::shared_ptr<SmartReference> asset_ = std::make_shared<SmartReference>();
};

TEST_F(SmartReferenceTest, TheEntityIsFoundByItsAssetWhileItLives) {
    SceneObjectEntity& goe = Named("Window");
    goe.CreateEntityImmediate();
    GameEntity* entity = goe.entity();
    EXPECT_EQ(ContextsExtensions::GetEntityWithSmartReference(contexts.game(), asset_), entity);
    EXPECT_TRUE(goe.gameObject().GetComponent<SmartReferenceWrapper>()->HasGameEntity());
    // Ends the entity while the scene object lives on, which is what lets OnRecycle create
    // another.
    goe.OnDestroy();
    EXPECT_EQ(ContextsExtensions::GetEntityWithSmartReference(contexts.game(), asset_), nullptr);
    // A re-created entity carries the asset again.
    goe.gameObject().SetActive(true);
    goe.OnRecycle();
    EXPECT_EQ(ContextsExtensions::GetEntityWithSmartReference(contexts.game(), asset_), goe.entity());
}

// All objects share asset_, and the first entity is still alive when the second is created.
TEST_F(SmartReferenceTest, ASecondLiveEntityWithTheSameAssetIsTheEntityIndexError) {
    Named("First").CreateEntityImmediate();
    SceneObjectEntity& second = Named("Second");
    EXPECT_THROW(second.CreateEntityImmediate(), ecs::EcsError);
}

} // namespace
} // namespace Ostrel
