#include "Tests/Engine/Ecs/TestContext.h"

#include <gtest/gtest.h>

namespace ecs_test {
namespace {

using L = TestComponentsLookup;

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
    EXPECT_EQ(Collected(*collector), std::vector<TestEntity*>{e});
    EXPECT_TRUE(e->IsOwner(collector.get()));
    e->Destroy();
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
    collector->ClearCollectedEntities();
    e->RemoveHealth();
    EXPECT_EQ(collector->count(), GetParam().collectsRemove ? 1u : 0u);
    collector->ClearCollectedEntities();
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
    e->ReplaceHealth(2);
    EXPECT_EQ(collector->count(), 0u);
    collector->Activate();
    EXPECT_EQ(collector->count(), 0u); // nothing replayed
    e->ReplaceHealth(3);
    EXPECT_EQ(collector->count(), 1u);
}

TEST(Collector, OutlivingItsContextIsSafe) {
    std::unique_ptr<ecs::Collector<TestEntity>> collector;
    {
        TestContext context;
        collector = context.CreateCollector(TestMatcher::Health());
        context.CreateEntity()->AddHealth(1);
    }
    EXPECT_EQ(collector->count(), 0u);
    EXPECT_FALSE(collector->isActive());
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
    void SetUp() override {
        b->AddHealth(1);
        a->AddHealth(2);
    }

    TestContext context;
    std::unique_ptr<ecs::Collector<TestEntity>> collector =
        context.CreateCollector(TestMatcher::Health(), ecs::GroupEvent::Added);
    TestEntity* a = context.CreateEntity();
    TestEntity* b = context.CreateEntity();
    const int owner = 0;
    std::vector<TestEntity*> taken;
};

TEST_F(HandOver, PassesEachHoldToTheNewOwnerInOrder) {
    collector->HandOver(&owner, taken);
    EXPECT_EQ(taken, (std::vector<TestEntity*>{b, a}));
    EXPECT_EQ(collector->count(), 0u);
    EXPECT_TRUE(a->IsOwner(&owner));
    EXPECT_FALSE(a->IsOwner(collector.get()));
    EXPECT_EQ(a->retainCount(), 3); // context, group, new owner
    a->Release(&owner);
    b->Release(&owner);
}

TEST_F(HandOver, ToAnOwnerThatHoldsAlreadyReleasesAndThrowsAfterTheRest) {
    a->Retain(&owner);
    EXPECT_THROW(collector->HandOver(&owner, taken), ecs::ReferenceCountError);
    EXPECT_EQ(taken, std::vector<TestEntity*>{b});
    EXPECT_EQ(collector->count(), 0u);
    EXPECT_FALSE(a->IsOwner(collector.get()));
    EXPECT_EQ(a->retainCount(), 3); // context, group, the owner's own hold
    a->Release(&owner);
    b->Release(&owner);
}

} // namespace
} // namespace ecs_test
