#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Ecs/ReactiveSystem.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Core/UpdateLoops/GameController.h"
#include "Sources/Core/UpdateLoops/UpdateService.h"
#include "Sources/Core/Utils/InjectableFeature.h"
#include "Sources/Features/ContextManagement/Services/ContextService.h"
#include "Sources/Generated/Game/GameMatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Ostrel {
namespace {

// Collects game entities whose Health was added and counts what it handled.
class HealthProbeSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit HealthProbeSystem(Contexts& contexts)
        : ReactiveSystem(contexts.game()) {}
    int handled = 0;

protected:
    std::unique_ptr<ecs::Collector<GameEntity>> GetTrigger(ecs::Context<GameEntity>& context) override {
        return context.CreateCollector(GameMatcher::Health(), ecs::GroupEvent::Added);
    }
    bool Filter(GameEntity& entity) override { return entity.hasHealth(); }
    void Execute(const std::vector<GameEntity*>& entities) override {
        handled += static_cast<int>(entities.size());
    }
};

// A game controller over three small lists, each holding one probe; the probe
// of the fixed list sits inside a nested group.
class ContextResetTest : public ::testing::Test {
protected:
    ContextResetTest() {
        runtime.log().AddSink(logSink);
        container->Build();
        input.Add(inputProbe);
        nested.Add(fixedProbe);
        fixed.Add(nested);
        variable.Add(variableProbe);
        controller = &runtime.CreateGameObject("GameController").AddComponent<GameController>();
        controller->Init(input, fixed, variable, frameTimer, *container, contextService, updateService);
    }
    ~ContextResetTest() override { runtime.DestroyImmediate(controller->gameObject()); }

    std::vector<bool> ActiveStates() const {
        return {inputProbe.collector()->isActive(), fixedProbe.collector()->isActive(),
                variableProbe.collector()->isActive()};
    }

    engine::Runtime runtime;
    std::shared_ptr<engine::RecordingLogSink> logSink = std::make_shared<engine::RecordingLogSink>();
    Contexts contexts;
    HealthProbeSystem inputProbe{contexts};
    HealthProbeSystem fixedProbe{contexts};
    HealthProbeSystem variableProbe{contexts};
    InjectableFeature input{"InputStepSystems"};
    InjectableFeature nested{"Nested"};
    InjectableFeature fixed{"FixedStepSystems"};
    InjectableFeature variable{"VariableStepSystems"};
    FrameTimer frameTimer{runtime.time()};
    UpdateService updateService;
    ContextService contextService{runtime.log()};
    std::shared_ptr<engine::DiContainer> container = engine::DiContainer::Create("core");
    GameController* controller = nullptr;
};

TEST_F(ContextResetTest, ReactiveSystemsAreOffDuringTheResetAndOnAfterIt) {
    std::vector<bool> during;
    engine::ScopedConnection probe =
        contextService.onBeforeContextReset.Connect([&](ecs::ContextBase&) { during = ActiveStates(); });

    EXPECT_TRUE(contextService.ResetContext(contexts.game()));

    EXPECT_EQ(during, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(ActiveStates(), (std::vector<bool>{true, true, true}));
}

TEST_F(ContextResetTest, NothingCollectedBeforeTheResetIsHandledAfterItAndIdsRestartAtZero) {
    for (int i = 0; i < 3; ++i)
        contexts.game().CreateEntity()->AddHealth(5);

    contextService.ResetContext(contexts.game());
    runtime.Step(0.02f);
    EXPECT_EQ(fixedProbe.handled, 0);
    EXPECT_EQ(contexts.game().count(), 0u);

    GameEntity* first = contexts.game().CreateEntity();
    first->AddHealth(1);
    runtime.Step(0.02f);
    EXPECT_EQ(first->creationIndex(), 0);
    EXPECT_EQ(fixedProbe.handled, 1);
    EXPECT_EQ(variableProbe.handled, 1);
}

TEST_F(ContextResetTest, FailedResetIsLoggedAndSwitchesTheReactiveSystemsBackOn) {
    GameEntity* held = contexts.game().CreateEntity();
    int holder = 0;
    held->Retain(&holder);

    EXPECT_FALSE(contextService.ResetContext(contexts.game()));

    EXPECT_EQ(ActiveStates(), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(logSink->ContainsFrom(ContextService::LogSource, "reset of the Game context failed"));
    EXPECT_FALSE(held->isEnabled()); // the entities are destroyed all the same
    held->Release(&holder);
}

TEST_F(ContextResetTest, AResetAfterTheControllerIsGoneLeavesNothingDangling) {
    runtime.DestroyImmediate(controller->gameObject());
    controller = &runtime.CreateGameObject("Replacement").AddComponent<GameController>();

    EXPECT_TRUE(contextService.ResetContext(contexts.game()));
    EXPECT_EQ(ActiveStates(), (std::vector<bool>{true, true, true}));
}

} // namespace
} // namespace Ostrel
