/*
 * Exercises the life of a reactive system: changed entities are collected through its trigger,
 * filtered on Run and handed to Execute as one batch. The tests read owners and retain counts to
 * check that the system holds entities only while they are pending or being handled, and lets go
 * after a normal run, a throw in either step or a deactivation. A system has to be built before it
 * can run; MakeReactiveSystem returns one that is ready.
 */
#include "Tests/Engine/Ecs/TestContext.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace ecs_test {
namespace {

// Records the health values it saw; can be told to throw.
class HealthSystem : public ecs::ReactiveSystem<TestEntity> {
public:
    // Leaves the system unbuilt. GetTrigger is virtual and a call from the base constructor would
    // not reach the override below, so the trigger has to wait for Build.
    explicit HealthSystem(TestContext& context)
        : ReactiveSystem(context) {}

    std::vector<int> seen;
    int runs = 0;
    bool throwOnExecute = false;
    bool throwOnFilter = false;
    std::vector<int> retainCountsDuringExecute;

protected:
    std::unique_ptr<ecs::Collector<TestEntity>> GetTrigger(ecs::Context<TestEntity>& context) override {
        // A replace counts as Added too: several tests below change Health with ReplaceHealth and
        // expect the entity to be collected.
        return context.CreateCollector(TestMatcher::Health(), ecs::GroupEvent::Added);
    }
    bool Filter(TestEntity& entity) override {
        // Only a negative value throws, so a batch can contain entities that pass before the one
        // that fails. With the flag set, health() is read before hasHealth() is asked, so the
        // collected entities must still carry Health.
        if (throwOnFilter && entity.health().value < 0) {
            throw std::runtime_error("filter failed");
        }
        return entity.hasHealth();
    }
    void Execute(const std::vector<TestEntity*>& entities) override {
        ++runs;
        for (TestEntity* e : entities) {
            seen.push_back(e->health().value);
            retainCountsDuringExecute.push_back(e->retainCount());
        }
        // Thrown after the loop, so seen already holds the whole batch when Execute fails.
        if (throwOnExecute) {
            throw std::runtime_error("execute failed");
        }
    }
};

TEST(ReactiveSystem, ExecutesOncePerRunWithTheFilteredEntities) {
    TestContext context;
    auto system = ecs::MakeReactiveSystem<HealthSystem>(context);
    TestEntity* a = context.CreateEntity();
    TestEntity* b = context.CreateEntity();
    a->AddHealth(1);
    b->AddHealth(2);
    // The entity is already collected, so this does not add it twice. Execute reads the value at
    // the time of the run, 3 and not 1.
    a->ReplaceHealth(3);
    b->RemoveHealth(); // filtered out
    system->Run();
    EXPECT_EQ(system->runs, 1);
    EXPECT_EQ(system->seen, std::vector<int>{3});
    // context, group of Health, and the system while it executes
    EXPECT_EQ(system->retainCountsDuringExecute, std::vector<int>{3});
    EXPECT_EQ(a->retainCount(), 2);
    // Nothing changed since the last run, so Execute is not called with an empty batch and runs
    // stays 1.
    system->Run();
    EXPECT_EQ(system->runs, 1);
}

TEST(ReactiveSystem, ReleasesTheEntitiesWhenExecuteThrows) {
    TestContext context;
    auto system = ecs::MakeReactiveSystem<HealthSystem>(context);
    system->throwOnExecute = true;
    TestEntity* a = context.CreateEntity();
    a->AddHealth(1);
    EXPECT_THROW(system->Run(), std::runtime_error);
    EXPECT_FALSE(a->IsOwner(system.get()));
    EXPECT_EQ(system->collector()->count(), 0u);
    // The failed run left no hold behind, so the destroyed entity becomes reusable at once.
    a->Destroy();
    EXPECT_EQ(context.reusableEntitiesCount(), 1u);
    system->throwOnExecute = false;
    context.CreateEntity()->AddHealth(5);
    system->Run();
    // The 1 was recorded by the run that threw and is not repeated; the 5 comes from the run after
    // it.
    EXPECT_EQ(system->seen, (std::vector<int>{1, 5}));
}

TEST(ReactiveSystem, AThrowingFilterDropsTheBatchAndLeavesTheSystemUsable) {
    TestContext context;
    auto system = ecs::MakeReactiveSystem<HealthSystem>(context);
    system->throwOnFilter = true;
    TestEntity* a = context.CreateEntity();
    TestEntity* b = context.CreateEntity();
    a->AddHealth(1); // passes the filter before b makes it throw
    b->AddHealth(-1);
    EXPECT_THROW(system->Run(), std::runtime_error);
    // The entity that passed is dropped along with the one that threw, so Execute never sees half
    // a batch.
    EXPECT_EQ(system->runs, 0);
    EXPECT_EQ(system->collector()->count(), 0u);
    EXPECT_FALSE(a->IsOwner(system.get()));
    EXPECT_EQ(a->retainCount(), 2); // context and group only
    // The filter is still set to throw, but the entity with -1 has not changed again and is not
    // collected, so this run meets only the 4.
    a->ReplaceHealth(4);
    system->Run();
    EXPECT_EQ(system->seen, std::vector<int>{4});
}

TEST(ReactiveSystem, DeactivateDropsWhatWasCollectedAndAllowsAReset) {
    TestContext context;
    auto system = ecs::MakeReactiveSystem<HealthSystem>(context);
    context.CreateEntity()->AddHealth(1);
    // The collector still holds the entity, and the context refuses a reset while that is so.
    // Deactivate lets go of it.
    EXPECT_THROW(context.Reset(), ecs::ContextError);
    system->Deactivate();
    context.Reset();
    // A change made while the system is inactive is not collected, and Activate does not make up
    // for it later.
    context.CreateEntity()->AddHealth(2);
    system->Run();
    EXPECT_EQ(system->runs, 0);
    system->Activate();
    context.CreateEntity()->AddHealth(3);
    system->Run();
    EXPECT_EQ(system->seen, std::vector<int>{3});
}

TEST(ReactiveSystem, RunningBeforeBuildingIsRefused) {
    TestContext context;
    HealthSystem system(context);
    EXPECT_FALSE(system.isBuilt());
    EXPECT_THROW(system.Run(), std::logic_error);
    system.Build();
    EXPECT_TRUE(system.isBuilt());
}

} // namespace
} // namespace ecs_test

namespace ecs_test {
namespace {

// Raises health once; its own change is collected for the next run.
class HealingSystem : public HealthSystem {
public:
    using HealthSystem::HealthSystem;

protected:
    // The base class records the values first, so seen shows what each run started from. The
    // replace happens while the batch is being handled and therefore lands in the collector for
    // the next run.
    void Execute(const std::vector<TestEntity*>& entities) override {
        HealthSystem::Execute(entities);
        for (TestEntity* e : entities) {
            if (e->health().value < 2) {
                e->ReplaceHealth(e->health().value + 1);
            }
        }
    }
};

TEST(ReactiveSystem, ChangesMadeDuringExecuteAreHandledInTheNextRun) {
    TestContext context;
    auto system = ecs::MakeReactiveSystem<HealingSystem>(context);
    // The runs see 0 and raise it to 1, see 1 and raise it to 2, then see 2 and leave it. The
    // fourth run has nothing to do.
    context.CreateEntity()->AddHealth(0);
    system->Run();
    system->Run();
    system->Run();
    system->Run();
    EXPECT_EQ(system->seen, (std::vector<int>{0, 1, 2}));
}

TEST(ReactiveSystem, DestroyedEntitiesStayUnreusedWhileCollected) {
    TestContext context;
    auto system = ecs::MakeReactiveSystem<HealthSystem>(context);
    TestEntity* e = context.CreateEntity();
    e->AddHealth(1);
    e->Destroy();
    // The collector still holds the destroyed entity, so the context has to hand out another
    // object.
    EXPECT_NE(context.CreateEntity(), e);
    system->Run(); // filtered out: it lost Health
    EXPECT_TRUE(system->seen.empty());
    // The run released the last hold, so the next entity created is the same object again.
    EXPECT_EQ(context.CreateEntity(), e);
}

} // namespace
} // namespace ecs_test
