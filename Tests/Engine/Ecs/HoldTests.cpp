// Holds kept without owner entries (the context's, a collector's, a reactive
// system's batch) follow the same reference-count rules as owner entries.
#include "Tests/Engine/Ecs/TestContext.h"

#include <gtest/gtest.h>

#include <functional>

namespace ecs_test {
namespace {

// Collects Health and hands each batch to a probe, which looks at the holds
// while the system filters and while it executes.
class ProbedSystem : public ecs::ReactiveSystem<TestEntity> {
public:
    explicit ProbedSystem(TestContext& context)
        : ReactiveSystem(context) {}

    std::function<void(TestEntity&)> onFilter = [](TestEntity&) {};
    std::function<void(const std::vector<TestEntity*>&)> onExecute = [](const auto&) {};

protected:
    std::unique_ptr<ecs::Collector<TestEntity>> GetTrigger(ecs::Context<TestEntity>& context) override {
        return context.CreateCollector(TestMatcher::Health(), ecs::GroupEvent::Added);
    }
    bool Filter(TestEntity& entity) override {
        onFilter(entity);
        return entity.hasHealth();
    }
    void Execute(const std::vector<TestEntity*>& entities) override { onExecute(entities); }
};

// What another owner may not do with a hold it does not have.
void ExpectHoldRefusesOthers(TestEntity& entity, const void* holder) {
    const int count = entity.retainCount();
    int other = 0;
    EXPECT_TRUE(entity.IsOwner(holder));
    EXPECT_THROW(entity.Retain(holder), ecs::ReferenceCountError);
    EXPECT_THROW(entity.Release(holder), ecs::ReferenceCountError);
    EXPECT_THROW(entity.TransferOwnership(holder, &other), ecs::ReferenceCountError);
    EXPECT_FALSE(entity.TryTransferOwnership(holder, &other));
    EXPECT_FALSE(entity.IsOwner(&other));
    // Nor may an owner entry be handed to the holder.
    entity.Retain(&other);
    EXPECT_THROW(entity.TransferOwnership(&other, holder), ecs::ReferenceCountError);
    entity.Release(&other);
    EXPECT_EQ(entity.retainCount(), count);
    EXPECT_TRUE(entity.IsOwner(holder));
}

TEST(Holds, TheContextsHoldIsItsOwnUntilItDestroysTheEntity) {
    TestContext context;
    TestEntity* e = context.CreateEntity();
    ExpectHoldRefusesOthers(*e, &context);
    int keeper = 0;
    e->Retain(&keeper);
    e->Destroy();
    EXPECT_FALSE(e->IsOwner(&context));
    EXPECT_EQ(e->retainCount(), 1);
    e->Release(&keeper);
    EXPECT_EQ(context.reusableEntitiesCount(), 1u);
}

TEST(Holds, ACollectorsHoldIsItsOwnWhileItListsTheEntity) {
    TestContext context;
    auto collector = context.CreateCollector(TestMatcher::Health());
    TestEntity* e = context.CreateEntity();
    e->AddHealth(1);
    EXPECT_EQ(e->retainCount(), 3); // context, group, collector
    ExpectHoldRefusesOthers(*e, collector.get());
    collector->ClearCollectedEntities();
    EXPECT_FALSE(e->IsOwner(collector.get()));
    EXPECT_EQ(e->retainCount(), 2);
}

// A probed system and two entities that it collects, a first.
class SystemHolds : public ::testing::Test {
protected:
    void SetUp() override {
        a->AddHealth(1);
        b->AddHealth(2);
    }

    TestContext context;
    std::unique_ptr<ProbedSystem> system = ecs::MakeReactiveSystem<ProbedSystem>(context);
    TestEntity* a = context.CreateEntity();
    TestEntity* b = context.CreateEntity();
};

TEST_F(SystemHolds, TheSystemHoldsItsBatchWhileItFiltersAndExecutes) {
    int filtered = 0;
    int executed = 0;
    system->onFilter = [&](TestEntity& entity) {
        // The whole batch passed from the collector to the system at once.
        EXPECT_FALSE(entity.IsOwner(system->collector()));
        EXPECT_TRUE(a->IsOwner(system.get()));
        EXPECT_TRUE(b->IsOwner(system.get()));
        EXPECT_EQ(entity.retainCount(), 3); // context, group, system
        ++filtered;
    };
    system->onExecute = [&](const std::vector<TestEntity*>& entities) {
        ASSERT_EQ(entities, (std::vector<TestEntity*>{a, b}));
        ExpectHoldRefusesOthers(*a, system.get());
        ++executed;
    };
    system->Run();
    EXPECT_EQ(filtered, 2);
    EXPECT_EQ(executed, 1);
    for (TestEntity* e : {a, b}) {
        EXPECT_FALSE(e->IsOwner(system.get()));
        EXPECT_EQ(e->retainCount(), 2);
    }
}

TEST_F(SystemHolds, TheCollectorDeduplicatesAgainAfterItsBatchWasTaken) {
    system->Run();
    std::vector<TestEntity*> batch;
    system->onExecute = [&batch](const std::vector<TestEntity*>& entities) { batch = entities; };
    b->ReplaceHealth(2);
    a->ReplaceHealth(2);
    b->ReplaceHealth(3);
    EXPECT_EQ(system->collector()->count(), 2u);
    system->Run();
    EXPECT_EQ(batch, (std::vector<TestEntity*>{b, a}));
    EXPECT_EQ(a->retainCount(), 2);
    EXPECT_EQ(b->retainCount(), 2);
}

TEST(Holds, ARunWhileTheCollectedEntitiesAreWalkedTakesThemAll) {
    TestContext context;
    auto system = ecs::MakeReactiveSystem<ProbedSystem>(context);
    std::vector<TestEntity*> made;
    for (int i = 0; i < 3; ++i) {
        made.push_back(context.CreateEntity());
        made.back()->AddHealth(i);
    }
    std::vector<TestEntity*> batch;
    system->onExecute = [&batch](const std::vector<TestEntity*>& entities) { batch = entities; };
    int walked = 0;
    for (TestEntity* e : system->collector()->collectedEntities()) {
        EXPECT_EQ(e, made[0]);
        ++walked;
        system->Run(); // the rest of the walk finds nothing left
    }
    EXPECT_EQ(walked, 1);
    EXPECT_EQ(batch, made);
    EXPECT_EQ(system->collector()->count(), 0u);
    made[1]->ReplaceHealth(5);
    EXPECT_EQ(system->collector()->count(), 1u);
    for (TestEntity* e : made) {
        EXPECT_EQ(e->retainCount(), e == made[1] ? 3 : 2);
    }
}

} // namespace
} // namespace ecs_test
