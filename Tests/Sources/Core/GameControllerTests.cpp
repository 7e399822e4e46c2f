#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Core/UpdateLoops/GameController.h"
#include "Sources/Core/UpdateLoops/UpdateService.h"
#include "Sources/Core/Utils/InjectableFeature.h"
#include "Sources/Features/ContextManagement/Services/ContextService.h"
#include "Sources/Generated/Events/GameEventSystems.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ostrel {
namespace {

using Trace = std::vector<std::string>;

// Records its passes under a label; may be told to throw from Execute.
class TracingSystem final : public ecs::IInitializeSystem,
                            public ecs::IExecuteSystem,
                            public ecs::ICleanupSystem,
                            public ecs::ITearDownSystem {
public:
    TracingSystem(std::string label, Trace& trace)
        : _label(std::move(label))
        , _trace(trace) {}

    void Initialize() override { _trace.push_back(_label + ".initialize"); }
    void Execute() override {
        ++executeCount;
        if (throwOnExecute > 0) {
            --throwOnExecute;
            throw std::runtime_error(_label + " failed");
        }
        _trace.push_back(_label + ".execute");
    }
    void Cleanup() override { _trace.push_back(_label + ".cleanup"); }
    void TearDown() override { _trace.push_back(_label + ".teardown"); }

    int executeCount = 0;
    int throwOnExecute = 0;

private:
    std::string _label;
    Trace& _trace;
};

class TracingListener final : public IInputUpdateListener,
                              public ISimulationStepListener,
                              public ILateSimulationStepListener,
                              public IUpdateListener,
                              public ILateUpdateListener {
public:
    explicit TracingListener(Trace& trace)
        : _trace(trace) {}

    void OnInputUpdate(float dt) override { Record("inputUpdate", dt); }
    void OnSimulationStep(float dt) override { Record("simulationStep", dt); }
    void OnLateSimulationStep(float dt) override { Record("lateSimulationStep", dt); }
    void OnUpdate(float dt) override { Record("update", dt); }
    void OnLateUpdate(float dt) override { Record("lateUpdate", dt); }

    std::vector<float> deltas;

private:
    void Record(const char* what, float dt) {
        _trace.push_back(what);
        deltas.push_back(dt);
    }
    Trace& _trace;
};

class GameControllerTest : public ::testing::Test {
protected:
    GameControllerTest() {
        runtime.log().AddSink(logSink);
        runtime.time().SetFixedDeltaTime(0.02f);
        runtime.time().SetMaximumDeltaTime(1.0f / 3.0f);
        input.Add(inputSystem);
        fixed.Add(fixedSystem);
        variable.Add(variableSystem);
        container->Build();
    }
    // The controller tears the lists down when it goes: it must go before them.
    ~GameControllerTest() override {
        if (controller != nullptr)
            runtime.DestroyImmediate(controller->gameObject());
    }

    void StartController() {
        controller = &runtime.CreateGameObject("GameController").AddComponent<GameController>();
        controller->Init(input, fixed, variable, frameTimer, *container, contextService, updateService);
        trace.clear();
    }

    int FixedExecutes() const { return fixedSystem.executeCount; }

    engine::Runtime runtime;
    std::shared_ptr<engine::RecordingLogSink> logSink = std::make_shared<engine::RecordingLogSink>();
    Trace trace;
    TracingSystem inputSystem{"input", trace};
    TracingSystem fixedSystem{"fixed", trace};
    TracingSystem variableSystem{"variable", trace};
    InjectableFeature input{"InputStepSystems"};
    InjectableFeature fixed{"FixedStepSystems"};
    InjectableFeature variable{"VariableStepSystems"};
    FrameTimer frameTimer{runtime.time()};
    UpdateService updateService;
    ContextService contextService{runtime.log()};
    std::shared_ptr<engine::DiContainer> container = engine::DiContainer::Create("core");
    GameController* controller = nullptr;
};

TEST_F(GameControllerTest, InitStartsTheClockAndInitialisesInputFixedVariableInOrder) {
    controller = &runtime.CreateGameObject("GameController").AddComponent<GameController>();
    controller->Init(input, fixed, variable, frameTimer, *container, contextService, updateService);

    EXPECT_EQ(trace, (Trace{"input.initialize", "fixed.initialize", "variable.initialize"}));
    EXPECT_FLOAT_EQ(frameTimer.Interpolation(), 1.0f);
    EXPECT_EQ(controller->ExecutionOrder(), 20000);
}

TEST_F(GameControllerTest, OneFrameRunsEveryStepInOrderWithExecuteBeforeCleanup) {
    StartController();
    TracingListener listener(trace);
    std::vector<engine::ScopedConnection> registrations;
    registrations.push_back(updateService.Add(static_cast<IInputUpdateListener*>(&listener)));
    registrations.push_back(updateService.Add(static_cast<ISimulationStepListener*>(&listener)));
    registrations.push_back(updateService.Add(static_cast<ILateSimulationStepListener*>(&listener)));
    registrations.push_back(updateService.Add(static_cast<IUpdateListener*>(&listener)));
    registrations.push_back(updateService.Add(static_cast<ILateUpdateListener*>(&listener)));

    runtime.Step(0.02f);

    EXPECT_EQ(trace, (Trace{"inputUpdate", "input.execute", "input.cleanup", "simulationStep",
                            "fixed.execute", "fixed.cleanup", "lateSimulationStep", "update",
                            "variable.execute", "variable.cleanup", "lateUpdate"}));
}

TEST_F(GameControllerTest, FramesOfFiftyMillisecondsRunTwoThenThreeFixedSteps) {
    StartController();
    std::vector<int> perFrame;
    for (int frame = 0; frame < 4; ++frame) {
        const int before = FixedExecutes();
        runtime.Step(0.05f);
        perFrame.push_back(FixedExecutes() - before);
    }
    EXPECT_EQ(perFrame, (std::vector<int>{2, 3, 2, 3}));
    EXPECT_EQ(inputSystem.executeCount, 4);
    EXPECT_EQ(variableSystem.executeCount, 4);
}

TEST_F(GameControllerTest, ShortFrameRunsOnlyTheInputAndVariableSteps) {
    StartController();
    runtime.Step(0.01f);

    EXPECT_EQ(FixedExecutes(), 0);
    EXPECT_EQ(frameTimer.ConsecutiveSteps(), 0);
    EXPECT_EQ(inputSystem.executeCount, 1);
    EXPECT_EQ(variableSystem.executeCount, 1);
}

TEST_F(GameControllerTest, LongFrameIsClampedAndNegativeDeltaCountsAsZero) {
    StartController();
    runtime.Step(4.0f);
    EXPECT_EQ(FixedExecutes(), 16);

    runtime.Step(-0.5f);
    EXPECT_EQ(FixedExecutes(), 16);
    EXPECT_FLOAT_EQ(frameTimer.UnscaledDeltaTime(), 0.0f);
}

TEST_F(GameControllerTest, AtTimeScaleZeroFixedStepsStillRunAndListenersGetZero) {
    StartController();
    TracingListener listener(trace);
    std::vector<engine::ScopedConnection> registrations;
    registrations.push_back(updateService.Add(static_cast<ISimulationStepListener*>(&listener)));
    registrations.push_back(updateService.Add(static_cast<IUpdateListener*>(&listener)));
    frameTimer.TimeScale(0.0f);

    runtime.Step(0.05f);

    EXPECT_EQ(FixedExecutes(), 2);
    ASSERT_EQ(listener.deltas.size(), 3u);
    for (float delta : listener.deltas)
        EXPECT_FLOAT_EQ(delta, 0.0f);
    EXPECT_FLOAT_EQ(frameTimer.SimulationTime(), 0.0f);
}

TEST_F(GameControllerTest, ListenersGetScaledDeltasAndOneAddedTwiceIsCalledTwice) {
    StartController();
    TracingListener listener(trace);
    std::vector<engine::ScopedConnection> registrations;
    registrations.push_back(updateService.Add(static_cast<ISimulationStepListener*>(&listener)));
    registrations.push_back(updateService.Add(static_cast<ISimulationStepListener*>(&listener)));
    registrations.push_back(updateService.Add(static_cast<IUpdateListener*>(&listener)));
    frameTimer.TimeScale(0.5f);

    runtime.Step(0.02f);

    ASSERT_EQ(listener.deltas, (std::vector<float>{0.01f, 0.01f, 0.01f}));
}

TEST_F(GameControllerTest, ThrowingSystemEndsThatFrameOnlyAndIsLogged) {
    StartController();
    fixedSystem.throwOnExecute = 1;

    runtime.Step(0.05f);
    EXPECT_EQ(variableSystem.executeCount, 0); // the rest of that frame's callback is skipped
    EXPECT_EQ(logSink->Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(logSink->Contains("fixed failed", engine::LogLevel::Error));

    runtime.Step(0.05f);
    EXPECT_EQ(variableSystem.executeCount, 1);
    EXPECT_EQ(FixedExecutes(), 1 + 4); // the step that threw, then the leftover and this frame's time
}

TEST_F(GameControllerTest, DestroyTearsDownInputFixedVariable) {
    StartController();
    runtime.Step(0.0f);
    trace.clear();

    runtime.DestroyImmediate(controller->gameObject());
    controller = nullptr;

    EXPECT_EQ(trace, (Trace{"input.teardown", "fixed.teardown", "variable.teardown"}));
}

TEST_F(GameControllerTest, AThrowingEventListenerIsLoggedAndTheFrameGoesOn) {
    Contexts contexts;
    variable.Add(std::make_unique<GameEventSystems>(contexts));
    struct BrokenHealthBar : IHealthListener {
        void OnHealth(GameEntity*, int) override { throw std::runtime_error("health bar broken"); }
    } bar;
    GameEntity& enemy = *contexts.game().CreateEntity();
    enemy.AddHealthListener(&bar);
    StartController();
    enemy.AddHealth(3);
    runtime.Step(0.02f);
    EXPECT_TRUE(logSink->ContainsFrom("HealthEventSystem", "health bar broken"));
    EXPECT_EQ(variableSystem.executeCount, 1);
    runtime.Step(0.02f);
    EXPECT_EQ(variableSystem.executeCount, 2);
}

} // namespace
} // namespace Ostrel
