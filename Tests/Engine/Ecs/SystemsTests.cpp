/*
 * Checks that a Systems container passes its four phase calls on to the systems that support them,
 * in the order they were added and down into nested containers. The plain systems write to one
 * shared log, so a single comparison covers both the phases and the order. The second test checks
 * that switching reactive systems on and off and clearing them reaches a system inside a nested
 * container.
 */
#include "Tests/Engine/Ecs/TestContext.h"

#include <gtest/gtest.h>

namespace ecs_test {
namespace {

class LoggingSystem : public ecs::IInitializeSystem,
                      public ecs::IExecuteSystem,
                      public ecs::ICleanupSystem,
                      public ecs::ITearDownSystem {
public:
    // The log is borrowed and must outlive the system.
    LoggingSystem(std::string name, std::vector<std::string>& log)
        : name_(std::move(name))
        , log_(&log) {}
    void Initialize() override { log_->push_back("init " + name_); }
    void Execute() override { log_->push_back("execute " + name_); }
    void Cleanup() override { log_->push_back("cleanup " + name_); }
    void TearDown() override { log_->push_back("teardown " + name_); }

private:
    std::string name_;
    std::vector<std::string>* log_;
};

// Has only the execute phase, so it must show up once in the log and in no other list of the
// container.
class ExecuteOnly : public ecs::IExecuteSystem {
public:
    explicit ExecuteOnly(std::vector<std::string>& log)
        : log_(&log) {}
    void Execute() override { log_->push_back("execute only"); }

private:
    std::vector<std::string>* log_;
};

class CountingReactive : public ecs::ReactiveSystem<TestEntity> {
public:
    explicit CountingReactive(TestContext& context)
        : ReactiveSystem(context) {}
    int handled = 0;

protected:
    std::unique_ptr<ecs::Collector<TestEntity>> GetTrigger(ecs::Context<TestEntity>& context) override {
        return context.CreateCollector(TestMatcher::Health());
    }
    bool Filter(TestEntity&) override { return true; }
    void Execute(const std::vector<TestEntity*>& entities) override {
        // Adds up over runs, so a test can tell whether a later run handled anything new.
        handled += static_cast<int>(entities.size());
    }
};

TEST(Systems, RunsEachListInOrderIncludingNestedGroups) {
    std::vector<std::string> log;
    ecs::Systems root;
    auto nested = std::make_unique<ecs::Systems>();
    nested->Add(std::make_unique<LoggingSystem>("b", log));
    root.Add(std::make_unique<LoggingSystem>("a", log)).Add(std::move(nested));
    root.Add(std::make_unique<ExecuteOnly>(log));
    root.Initialize();
    root.Execute();
    root.Cleanup();
    root.TearDown();
    EXPECT_EQ(log, (std::vector<std::string>{"init a", "init b", "execute a", "execute b", "execute only",
                                             "cleanup a", "cleanup b", "teardown a", "teardown b"}));
    // The nested container takes one place in each list whatever it holds: two entries to
    // initialize, and three to execute with ExecuteOnly.
    EXPECT_EQ(root.initializeSystems().size(), 2u);
    EXPECT_EQ(root.executeSystems().size(), 3u);
}

TEST(Systems, ActivatesAndDeactivatesNestedReactiveSystems) {
    TestContext context;
    ecs::Systems root;
    auto nested = std::make_unique<ecs::Systems>();
    auto reactive = std::make_unique<CountingReactive>(context);
    // Taken before ownership moves into the container; it stays valid as long as root lives.
    CountingReactive& system = *reactive;
    nested->Add(std::move(reactive));
    root.Add(std::move(nested));
    // Adding the system to a container built it, without a call to Build here.
    EXPECT_TRUE(system.isBuilt());

    context.CreateEntity()->AddHealth(1);
    // Drops the entity with 1, and the entity with 2 arrives while nothing is collecting, so
    // handled stays 0.
    root.DeactivateReactiveSystems();
    context.CreateEntity()->AddHealth(2);
    root.Execute();
    EXPECT_EQ(system.handled, 0);
    root.ActivateReactiveSystems();
    context.CreateEntity()->AddHealth(3);
    root.Execute();
    EXPECT_EQ(system.handled, 1);
    context.CreateEntity()->AddHealth(4);
    // Drops the pending entity with 4, so the next run leaves handled at 1.
    root.ClearReactiveSystems();
    root.Execute();
    EXPECT_EQ(system.handled, 1);
}

} // namespace
} // namespace ecs_test
