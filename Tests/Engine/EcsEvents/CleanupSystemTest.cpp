/*
 * Checks the two kinds of cleanup system: one destroys the entities that carry Request, the other
 * takes Marker off its entities. Each test adds the systems to a container, prepares entities and
 * calls Cleanup, then looks at which entities are still enabled and how many the context counts.
 * The last test lets an event system run after the cleanup, to show that a destroy made there
 * still reaches listeners.
 */
#include "Tests/Engine/EcsEvents/TestEventContext.h"

#include <gtest/gtest.h>

#include <memory>

namespace events_test {
namespace {

class CleanupSystemTest : public ::testing::Test {
protected:
    // Declared before cleanup_, so the systems are destroyed before the context they were built
    // with.
    TestContext context_;
    ecs::Systems cleanup_;

    TestEntity& WithRequest(int value) {
        TestEntity& entity = *context_.CreateEntity();
        Set(entity, Request, value);
        return entity;
    }
};

TEST_F(CleanupSystemTest, DestroyEntityDestroysEveryCarrierWithAllItsComponents) {
    cleanup_.Add(std::make_unique<DestroyRequestSystem>(context_));
    TestEntity& a = WithRequest(1);
    TestEntity& b = WithRequest(2);
    // A further component does not save the entity: carrying Request is enough to be destroyed.
    Set(b, Value, 3);
    TestEntity& bystander = *context_.CreateEntity();
    Set(bystander, Value, 4);
    cleanup_.Cleanup();
    EXPECT_FALSE(a.isEnabled());
    EXPECT_FALSE(b.isEnabled());
    EXPECT_TRUE(bystander.isEnabled());
    EXPECT_EQ(context_.count(), 1u);
    cleanup_.Cleanup(); // nothing left to do
    EXPECT_EQ(context_.count(), 1u);
}

TEST_F(CleanupSystemTest, RemoveComponentKeepsTheEntityWhileItHoldsOtherComponents) {
    cleanup_.Add(std::make_unique<RemoveMarkerSystem>(context_));
    TestEntity& kept = *context_.CreateEntity();
    Mark(kept);
    Set(kept, Value, 1);
    TestEntity& emptied = *context_.CreateEntity();
    Mark(emptied);
    cleanup_.Cleanup();
    EXPECT_TRUE(kept.isEnabled());
    EXPECT_FALSE(kept.HasComponent(Marker));
    EXPECT_EQ(Get(kept, Value), 1);
    EXPECT_FALSE(emptied.isEnabled()); // nothing is left on it: it goes too
    EXPECT_EQ(context_.count(), 1u);
}

TEST_F(CleanupSystemTest, EachSystemSnapshotsItsGroupWhenItsTurnComes) {
    cleanup_.Add(std::make_unique<RemoveMarkerSystem>(context_));
    cleanup_.Add(std::make_unique<DestroyRequestSystem>(context_));
    // The entity starts in both groups. Losing Marker does not empty it, as it still holds
    // Request, so it is left for the second system to destroy.
    TestEntity& both = WithRequest(1);
    Mark(both);
    cleanup_.Cleanup();
    EXPECT_FALSE(both.isEnabled());
    EXPECT_EQ(context_.count(), 0u);
}

TEST_F(CleanupSystemTest, DestroyedRequestsRaiseTheirRemovedEvents) {
    cleanup_.Add(std::make_unique<DestroyRequestSystem>(context_));
    ecs::Systems events;
    // Has to be in place before the cleanup, because it collects the removal at the moment it
    // happens.
    events.Add(std::make_unique<AnyValueRemovedEventSystem>(context_));
    struct Heard : IAnyValueRemovedListener {
        void OnAnyValueRemoved(TestEntity* entity) override { removed.push_back(entity); }
        std::vector<TestEntity*> removed;
    } heard;
    // The listener sits on an entity without Request, so the registration survives the cleanup.
    TestEntity& holder = *context_.CreateEntity();
    ecs::AddListener<AnyValueRemovedListenerComponent, IAnyValueRemovedListener>(
        holder, AnyValueRemovedListener, &heard);
    TestEntity& request = WithRequest(1);
    Set(request, Value, 2);
    cleanup_.Cleanup();
    events.Execute();
    // Nobody removed Value directly; destroying the entity counts as removing it.
    EXPECT_EQ(heard.removed, std::vector<TestEntity*>{&request});
}

} // namespace
} // namespace events_test
