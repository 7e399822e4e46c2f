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
        a_->AddHealth(1);
        b_->AddHealth(2);
    }

    TestContext context_;
    std::unique_ptr<ProbedSystem> system_ = ecs::MakeReactiveSystem<ProbedSystem>(context_);
    TestEntity* a_ = context_.CreateEntity();
    TestEntity* b_ = context_.CreateEntity();
};

TEST_F(SystemHolds, TheSystemHoldsItsBatchWhileItFiltersAndExecutes) {
    int filtered = 0;
    int executed = 0;
    system_->onFilter = [&](TestEntity& entity) {
        // The whole batch passed from the collector to the system at once.
        EXPECT_FALSE(entity.IsOwner(system_->collector()));
        EXPECT_TRUE(a_->IsOwner(system_.get()));
        EXPECT_TRUE(b_->IsOwner(system_.get()));
        EXPECT_EQ(entity.retainCount(), 3); // context, group, system
        ++filtered;
    };
    system_->onExecute = [&](const std::vector<TestEntity*>& entities) {
        ASSERT_EQ(entities, (std::vector<TestEntity*>{a_, b_}));
        ExpectHoldRefusesOthers(*a_, system_.get());
        ++executed;
    };
    system_->Run();
    EXPECT_EQ(filtered, 2);
    EXPECT_EQ(executed, 1);
    for (TestEntity* e : {a_, b_}) {
        EXPECT_FALSE(e->IsOwner(system_.get()));
        EXPECT_EQ(e->retainCount(), 2);
    }
}

TEST_F(SystemHolds, TheCollectorDeduplicatesAgainAfterItsBatchWasTaken) {
    system_->Run();
    std::vector<TestEntity*> batch;
    system_->onExecute = [&batch](const std::vector<TestEntity*>& entities) { batch = entities; };
    b_->ReplaceHealth(2);
    a_->ReplaceHealth(2);
    b_->ReplaceHealth(3);
    EXPECT_EQ(system_->collector()->count(), 2u);
    system_->Run();
    EXPECT_EQ(batch, (std::vector<TestEntity*>{b_, a_}));
    EXPECT_EQ(a_->retainCount(), 2);
    EXPECT_EQ(b_->retainCount(), 2);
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
