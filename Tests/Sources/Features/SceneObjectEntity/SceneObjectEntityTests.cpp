/*
 * Exercises the bridge that ties a scene object to a game entity: creation, processor order, late
 * additions and teardown. Processors record their calls in a shared log, with "+" and the name on
 * creation and "-" and the name on destruction, so most checks compare that log with an expected
 * list. Some tests let a runtime step create the entity, others call CreateEntityImmediate to get
 * it at once. Where teardown alone matters, the log is cleared first.
 */
#include "Sources/Features/Destroy/Systems/DestroyedGameEntitiesCleanupSystem.h"
#include "Sources/Features/SceneObjectEntity/Views/SceneObjectEntityExtender.h"
#include "Sources/Generated/ContextsExtensions.h"
#include "Tests/Sources/Features/Support/BridgeFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace Ostrel {
namespace {

using Testing::BridgeWorld;
using Testing::CallLog;

constexpr float kFrame = 0.02f;

class SceneObjectEntityTest : public ::testing::Test, protected BridgeWorld {
protected:
    CallLog Without(const std::string& name) const {
        CallLog filtered;
        std::copy_if(calls->begin(), calls->end(), std::back_inserter(filtered),
                     [&](const std::string& call) { return call.substr(1) != name; });
        return filtered;
    }
};

// The tree is Parent with the children Inactive and Nested; Grandchild sits under Inactive and
// BelowNested under Nested. Nested has its own bridge, so it and what lies below it belong to a
// second entity.
TEST_F(SceneObjectEntityTest, ProcessorsRunInOrderSkippingANestedBridgeButNotInactiveChildren) {
    engine::GameObject& parent = runtime.CreateGameObject("Parent");
    engine::GameObject& inactive = runtime.CreateGameObject("Inactive");
    engine::GameObject& grandchild = runtime.CreateGameObject("Grandchild");
    engine::GameObject& nested = runtime.CreateGameObject("Nested");
    engine::GameObject& belowNested = runtime.CreateGameObject("BelowNested");
    inactive.transform().SetParent(&parent.transform());
    grandchild.transform().SetParent(&inactive.transform());
    nested.transform().SetParent(&parent.transform());
    belowNested.transform().SetParent(&nested.transform());
    inactive.SetActive(false);

    // The names are given as B before A, so the expected log can tell list order from alphabetical
    // order.
    SceneObjectEntity& goe = AddBridge(parent, {"PlainB", "PlainA"});
    AddProcessor(parent, "A");
    AddProcessor(inactive, "B");
    AddProcessor(grandchild, "D");
    SceneObjectEntity& nestedGoe = AddBridge(nested);
    AddProcessor(nested, "X");
    AddProcessor(belowNested, "Y");

    runtime.Step(kFrame);

    ASSERT_TRUE(goe.IsCreated());
    ASSERT_TRUE(nestedGoe.IsCreated());
    EXPECT_NE(goe.entity(), nestedGoe.entity());
    // The log is split by bridge because the order in which the two bridges create their entities
    // is not part of this check.
    CallLog parentCalls;
    for (const std::string& call : *calls) {
        if (call != "+X" && call != "+Y")
            parentCalls.push_back(call);
    }
    // Processors attached to objects come first, from the parent downwards, followed by the named
    // ones in list order.
    EXPECT_EQ(parentCalls, (CallLog{"+A", "+B", "+D", "+PlainB", "+PlainA"}));
    CallLog nestedCalls;
    for (const std::string& call : *calls) {
        if (call == "+X" || call == "+Y")
            nestedCalls.push_back(call);
    }
    EXPECT_EQ(nestedCalls, (CallLog{"+X", "+Y"}));

    GameEntity* entity = goe.entity();
    EXPECT_TRUE(entity->hasEntityId());
    // The text is built from the creation index, so an index of 3 gives "Entity_3".
    EXPECT_EQ(goe.entityIdText(), "Entity_" + std::to_string(entity->creationIndex()));
    EXPECT_EQ(entity->transform().instance.Get(), &parent.transform());
    EXPECT_EQ(ContextsExtensions::GetEntityWithSceneObject(contexts.game(),
                                                           engine::Ref<engine::GameObject>(&parent)),
              entity);
}

TEST_F(SceneObjectEntityTest, AnInactiveObjectCreatesItsEntityWhenItFirstBecomesActive) {
    engine::GameObject& object = runtime.CreateGameObject("Sleeper");
    object.SetActive(false);
    SceneObjectEntity& goe = AddBridge(object);
    runtime.Step(kFrame);
    EXPECT_FALSE(goe.IsCreated());
    object.SetActive(true);
    runtime.Step(kFrame);
    EXPECT_TRUE(goe.IsCreated());
}

TEST_F(SceneObjectEntityTest, AnUnknownProcessorNameIsAClearErrorAndLeavesNoHalfBuiltList) {
    engine::GameObject& object = runtime.CreateGameObject("Misnamed");
    object.SetActive(false);
    SceneObjectEntity& goe = AddBridge(object, {"PlainA", "Nope"});
    AddProcessor(object, "A");
    try {
        // Works on the inactive object at once, where the stepped path would wait for it to become
        // active.
        goe.CreateEntityImmediate();
        FAIL() << "an unknown processor name must fail";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("\"Nope\""), std::string::npos) << error.what();
    }
    // A and PlainA are both valid, yet neither may have run: the bad name has to stop creation
    // before an entity exists or a processor is called.
    EXPECT_FALSE(goe.IsCreated());
    EXPECT_EQ(contexts.game().count(), 0u);
    EXPECT_TRUE(calls->empty());

    // The same bridge must work once its list is corrected. A appears once in the log, so the
    // failed attempt left no entry behind to run twice.
    goe.componentProcessors = {"PlainA"};
    goe.CreateEntityImmediate();
    EXPECT_EQ(*calls, (CallLog{"+A", "+PlainA"}));
}

// Plain processors are shared by address, so state kept in one for a particular entity would be
// mixed between objects.
TEST_F(SceneObjectEntityTest, OnePlainProcessorInstanceServesEveryObjectNamingIt) {
    EXPECT_EQ(&service->GetProcessorByName("PlainA"), plainA.get());
    engine::GameObject& first = runtime.CreateGameObject("First");
    engine::GameObject& second = runtime.CreateGameObject("Second");
    AddBridge(first, {"PlainA"}).CreateEntityImmediate();
    AddBridge(second, {"PlainA"}).CreateEntityImmediate();
    EXPECT_EQ(*calls, (CallLog{"+PlainA", "+PlainA"}));
    EXPECT_EQ(&service->GetProcessorByName("PlainA"), plainA.get());
}

TEST_F(SceneObjectEntityTest, DestroyingTheObjectEndsTheEntityAfterItsProcessorsRanOnce) {
    engine::GameObject& object = runtime.CreateGameObject("Doomed");
    SceneObjectEntity& goe = AddBridge(object, {"PlainA"});
    AddProcessor(object, "A");
    runtime.Step(kFrame);
    GameEntity* entity = goe.entity();
    ASSERT_NE(entity, nullptr);
    // Drops the creation calls so that the comparison below covers teardown alone.
    calls->clear();

    runtime.Destroy(object);
    runtime.Step(kFrame);
    EXPECT_EQ(*calls, (CallLog{"-A", "-PlainA"}));
    // The pointer is read after the entity has ended; isEnabled is what tells a live entity from
    // an ended one.
    EXPECT_FALSE(entity->isEnabled());
}

TEST_F(SceneObjectEntityTest, CreateAndDestroyAreSafeTwice) {
    engine::GameObject& object = runtime.CreateGameObject("Twice");
    SceneObjectEntity& goe = AddBridge(object);
    auto& processor = AddProcessor(object, "A");
    goe.CreateEntityImmediate();
    goe.CreateEntityImmediate();
    EXPECT_EQ(contexts.game().count(), 1u);
    EXPECT_EQ(processor.seenEntity, goe.entity());
    // Called directly to run teardown twice without destroying the object. The processor stores
    // the entity it sees during its callback, which shows that processors run before the entity is
    // released.
    goe.OnDestroy();
    EXPECT_NE(processor.seenEntityAtDestroy, nullptr) << "the entity is readable during OnEntityDestroyed";
    goe.OnDestroy();
    EXPECT_EQ(*calls, (CallLog{"+A", "-A"}));
    EXPECT_EQ(contexts.game().count(), 0u);
}

TEST_F(SceneObjectEntityTest, AResetOfTheGameContextUnbindsWithoutTouchingTheEntityThatReusesTheSlot) {
    engine::GameObject& object = runtime.CreateGameObject("Reset");
    SceneObjectEntity& goe = AddBridge(object);
    goe.CreateEntityImmediate();
    contexts.game().Reset();
    // The new entity may occupy the slot of the one the bridge was bound to. A bridge that trusted
    // its old pointer would take it for its own and destroy it in OnDestroy.
    GameEntity* unrelated = contexts.game().CreateEntity();
    EXPECT_FALSE(goe.IsCreated());
    goe.OnDestroy();
    EXPECT_TRUE(unrelated->isEnabled());
}

TEST_F(SceneObjectEntityTest, TheExtenderAddsLateChildrenOnceAndNeverRepeatsKnownProcessors) {
    engine::GameObject& parent = runtime.CreateGameObject("Parent");
    SceneObjectEntity& goe = AddBridge(parent);
    AddProcessor(parent, "A");
    parent.AddComponent<SceneObjectEntityExtender>();
    runtime.Step(kFrame);
    ASSERT_TRUE(goe.IsCreated());
    // A second step gives the extender a chance to run after creation; a repeated "+A" would show
    // up here.
    runtime.Step(kFrame);
    EXPECT_EQ(*calls, (CallLog{"+A"})) << "A sits on the object and is found again by the extender";

    engine::GameObject& late = runtime.CreateGameObject("Late");
    late.transform().SetParent(&parent.transform());
    AddProcessor(late, "E");
    // The extender on the late child adds E to the entity the parent already has, with no second
    // bridge involved.
    late.AddComponent<SceneObjectEntityExtender>();
    runtime.Step(kFrame);
    EXPECT_EQ(*calls, (CallLog{"+A", "+E"}));
    calls->clear();
    goe.OnDestroy();
    // Late processors are torn down along with the original ones, in the order they were added.
    EXPECT_EQ(*calls, (CallLog{"-A", "-E"}));
}

TEST_F(SceneObjectEntityTest, TheSweepDestroysTheObjectOnceAfterRepeatedRequests) {
    DestroyedGameEntitiesCleanupSystem sweep(contexts);
    engine::GameObject& object = runtime.CreateGameObject("Swept");
    SceneObjectEntity& goe = AddBridge(object);
    AddProcessor(object, "A");
    runtime.Step(kFrame);
    GameEntity* entity = goe.entity();
    entity->isDestroyed(true);
    // Three sweeps without a step in between repeat the request while the object still exists. The
    // processor must still see a single teardown in the next step.
    sweep.Cleanup();
    sweep.Cleanup();
    sweep.Cleanup();
    EXPECT_TRUE(entity->isEnabled()) << "still readable until the object goes";
    runtime.Step(kFrame);
    EXPECT_EQ(*calls, (CallLog{"+A", "-A"}));
    EXPECT_FALSE(entity->isEnabled());
}

TEST_F(SceneObjectEntityTest, TheFinishLineProcessorFlagsItsEntityAndTheFlagGoesWithTheEntity) {
    // Uses the automatically registered processors instead of the fixture's service, so the bridge
    // is initialised by hand. The service is a local and must outlive the bridge, which is
    // destroyed before the test ends.
    EntityProcessorService game(EntityProcessorService::MakeAutoProcessors());
    engine::GameObject& finish = runtime.CreateGameObject("FinishLine");
    auto& goe = finish.AddComponent<SceneObjectEntity>();
    goe.componentProcessors = {"AddFinishLineComponent"};
    goe.Init(contexts, game);
    runtime.Step(kFrame);

    ASSERT_NE(goe.entity(), nullptr);
    EXPECT_TRUE(contexts.game().isFinishLine());
    EXPECT_EQ(contexts.game().finishLineEntity(), goe.entity());

    runtime.Destroy(finish);
    runtime.Step(kFrame);
    // The context reports the flag through the entity that carries it, so it must read false once
    // that entity is gone.
    EXPECT_FALSE(contexts.game().isFinishLine());
}

} // namespace
} // namespace Ostrel
