/*
 * Checks how a collector gathers the entities whose components change in the groups it watches.
 * Tests change entities through a context and then read the collector's count, contents and holds
 * on the entities. A collected entity stays retained until the collector is cleared, deactivated
 * or hands it over, so many checks look at ownership as well as at membership. The last fixture
 * covers handing the holds to another owner, including an owner that already has one.
 */
#include "Tests/Engine/Ecs/TestContext.h"

#include <gtest/gtest.h>

namespace ecs_test {
namespace {

using L = TestComponentsLookup;

// Copies the entities into a vector in the order they were collected, so that a test can compare
// order and content at once.
std::vector<TestEntity*> Collected(const ecs::Collector<TestEntity>& collector) {
    std::vector<TestEntity*> entities;
    return collector.collectedEntities().CopyTo(entities);
}

TEST(Collector, HoldsEachEntityOnceAndRetainsIt) {
    TestContext context;
    auto collector = context.CreateCollector(TestMatcher::Health(), ecs::GroupEvent::Added);
    TestEntity* e = context.CreateEntity();
    e->AddHealth(1);
    e->ReplaceHealth(2);
    e->ReplaceHealth(3);
    // One add and two replaces concern the same entity, which is still listed once.
    EXPECT_EQ(Collected(*collector), std::vector<TestEntity*>{e});
    EXPECT_TRUE(e->IsOwner(collector.get()));
    e->Destroy();
    // The collector's hold keeps the destroyed entity from being reused. Clearing gives up that
    // hold, and the entity moves from the retained ones to the reusable ones.
    EXPECT_EQ(context.retainedEntitiesCount(), 1u);
    collector->ClearCollectedEntities();
    EXPECT_EQ(collector->count(), 0u);
    EXPECT_EQ(context.reusableEntitiesCount(), 1u);
}

struct TriggerCase {
    const char* name;
    ecs::GroupEvent event;
    bool collectsAdd;
    bool collectsRemove;
};

class CollectorTrigger : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(CollectorTrigger, CollectsItsEvents) {
    TestContext context;
    auto collector = context.CreateCollector(TestMatcher::Health(), GetParam().event);
    TestEntity* e = context.CreateEntity();
    e->AddHealth(1);
    EXPECT_EQ(collector->count(), GetParam().collectsAdd ? 1u : 0u);
    // Cleared between the steps, so that each count shows the effect of a single change.
    collector->ClearCollectedEntities();
    e->RemoveHealth();
    EXPECT_EQ(collector->count(), GetParam().collectsRemove ? 1u : 0u);
    collector->ClearCollectedEntities();
    // Puts the component back so that the next step is a real replace; the clear after it drops
    // what this add may have collected.
    e->AddHealth(1);
    collector->ClearCollectedEntities();
    e->ReplaceHealth(2); // removed, added, updated: both kinds collect it
    EXPECT_EQ(collector->count(), 1u);
    // Alone on its group the collector hears a replace as one call; beside
    // another observer it hears the three notices, with the same result.
    GroupRecorder recorder(context.GetGroup(TestMatcher::Health()));
    collector->ClearCollectedEntities();
    e->ReplaceHealth(3);
    EXPECT_EQ(collector->count(), 1u);
    EXPECT_EQ(recorder.notices.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Events, CollectorTrigger,
                         ::testing::Values(TriggerCase{"added", ecs::GroupEvent::Added, true, false},
                                           TriggerCase{"removed", ecs::GroupEvent::Removed, false, true},
                                           TriggerCase{"addedOrRemoved", ecs::GroupEvent::AddedOrRemoved,
                                                       true, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Collector, WatchesSeveralGroups) {
    TestContext context;
    auto collector = context.CreateCollector({{TestMatcher::Health(), ecs::GroupEvent::Added},
                                              {TestMatcher::Position(), ecs::GroupEvent::Removed}});
    TestEntity* a = context.CreateEntity();
    TestEntity* b = context.CreateEntity();
    b->AddPosition(0, 0);
    EXPECT_EQ(collector->count(), 0u);
    b->RemovePosition();
    a->AddHealth(1);
    // a was created first, but b's removal came before a's add: the order follows the collected
    // events, not creation. Adding b's Position left no trace, because that group is watched for
    // removals.
    EXPECT_EQ(Collected(*collector), (std::vector<TestEntity*>{b, a}));
}

TEST(Collector, DeactivateReleasesAndStopsCollectingUntilReactivated) {
    TestContext context;
    auto collector = context.CreateCollector(TestMatcher::Health());
    TestEntity* e = context.CreateEntity();
    e->AddHealth(1);
    collector->Deactivate();
    EXPECT_FALSE(collector->isActive());
    EXPECT_EQ(collector->count(), 0u);
    EXPECT_FALSE(e->IsOwner(collector.get()));
    // This change happens while the collector is inactive, so it is lost for good: activating
    // again starts from an empty collection.
    e->ReplaceHealth(2);
    EXPECT_EQ(collector->count(), 0u);
    collector->Activate();
    EXPECT_EQ(collector->count(), 0u); // nothing replayed
    e->ReplaceHealth(3);
    EXPECT_EQ(collector->count(), 1u);
}

TEST(Collector, OutlivingItsContextIsSafe) {
    // Declared outside the block so that the context is destroyed first, with an entity still
    // collected.
    std::unique_ptr<ecs::Collector<TestEntity>> collector;
    {
        TestContext context;
        collector = context.CreateCollector(TestMatcher::Health());
        context.CreateEntity()->AddHealth(1);
    }
    EXPECT_EQ(collector->count(), 0u);
    EXPECT_FALSE(collector->isActive());
    // The groups are gone by now, so both calls have to manage without them.
    collector->Activate();
    collector->Deactivate();
}

} // namespace
} // namespace ecs_test

namespace ecs_test {
namespace {

// Two entities collected in the order b, a, and an owner to hand them to.
class HandOver : public ::testing::Test {
protected:
    // Runs after the members below are initialised, so the collector is already listening when the
    // components are added. b_ goes first to make the collected order differ from the creation
    // order.
    void SetUp() override {
        b_->AddHealth(1);
        a_->AddHealth(2);
    }

    // Must stay the first member: the initialisers below use it, and members are destroyed in
    // reverse order, so it also outlives the collector.
    TestContext context_;
    std::unique_ptr<ecs::Collector<TestEntity>> collector_ =
        context_.CreateCollector(TestMatcher::Health(), ecs::GroupEvent::Added);
    TestEntity* a_ = context_.CreateEntity();
    TestEntity* b_ = context_.CreateEntity();
    // Only its address is used, as the identity of an owner; the value is not read.
    const int owner_ = 0;
    std::vector<TestEntity*> taken_;
};

TEST_F(HandOver, PassesEachHoldToTheNewOwnerInOrder) {
    collector_->HandOver(&owner_, taken_);
    EXPECT_EQ(taken_, (std::vector<TestEntity*>{b_, a_}));
    EXPECT_EQ(collector_->count(), 0u);
    EXPECT_TRUE(a_->IsOwner(&owner_));
    EXPECT_FALSE(a_->IsOwner(collector_.get()));
    EXPECT_EQ(a_->retainCount(), 3); // context, group, new owner
    // The new owner now has to give back the holds itself; the collector no longer has them.
    a_->Release(&owner_);
    b_->Release(&owner_);
}

TEST_F(HandOver, ToAnOwnerThatHoldsAlreadyReleasesAndThrowsAfterTheRest) {
    // The same owner cannot retain an entity twice, so handing over a_ must fail. b_ still arrives
    // in taken_, a_ does not, and the collector ends up empty with no hold on either.
    a_->Retain(&owner_);
    EXPECT_THROW(collector_->HandOver(&owner_, taken_), ecs::ReferenceCountError);
    EXPECT_EQ(taken_, std::vector<TestEntity*>{b_});
    EXPECT_EQ(collector_->count(), 0u);
    EXPECT_FALSE(a_->IsOwner(collector_.get()));
    EXPECT_EQ(a_->retainCount(), 3); // context, group, the owner's own hold
    a_->Release(&owner_);
    b_->Release(&owner_);
}

} // namespace
} // namespace ecs_test
