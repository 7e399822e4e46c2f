/*
 * Runs a GameController on a real engine Runtime and checks what one frame does, from the input
 * step through the fixed steps to the variable step. The fixture puts one TracingSystem into each
 * of the three system lists, and the systems and the TracingListener write to one shared trace, so
 * a single comparison shows the order across lists and listeners. StartController must come before
 * the first frame, as it creates the component and hands it the lists, the timer and the services.
 * Step counts come from the systems' counters and errors from the recording log sink.
 */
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
    // The trace is held by reference and must outlive the system.
    TracingSystem(std::string label, Trace& trace)
        : label_(std::move(label))
        , trace_(trace) {}

    void Initialize() override { trace_.push_back(label_ + ".initialize"); }
    void Execute() override {
        // Counted before the throw, so a failing call raises the count but leaves no entry in the
        // trace.
        ++executeCount;
        if (throwOnExecute > 0) {
            // Counts down, so a value of 1 makes just the next call fail and later calls work
            // again.
            --throwOnExecute;
            throw std::runtime_error(label_ + " failed");
        }
        trace_.push_back(label_ + ".execute");
    }
    void Cleanup() override { trace_.push_back(label_ + ".cleanup"); }
    void TearDown() override { trace_.push_back(label_ + ".teardown"); }

    int executeCount = 0;
    int throwOnExecute = 0;

private:
    std::string label_;
    Trace& trace_;
};

// One object stands behind all five listener interfaces. A test registers it only under those it
// wants to observe, by casting to the interface.
class TracingListener final : public IInputUpdateListener,
                              public ISimulationStepListener,
                              public ILateSimulationStepListener,
                              public IUpdateListener,
                              public ILateUpdateListener {
public:
    explicit TracingListener(Trace& trace)
        : trace_(trace) {}

    void OnInputUpdate(float dt) override { Record("inputUpdate", dt); }
    void OnSimulationStep(float dt) override { Record("simulationStep", dt); }
    void OnLateSimulationStep(float dt) override { Record("lateSimulationStep", dt); }
    void OnUpdate(float dt) override { Record("update", dt); }
    void OnLateUpdate(float dt) override { Record("lateUpdate", dt); }

    // Holds the deltas of all callbacks in call order, without telling which callback got which;
    // the trace has the names.
    std::vector<float> deltas;

private:
    void Record(const char* what, float dt) {
        trace_.push_back(what);
        deltas.push_back(dt);
    }
    Trace& trace_;
};

class GameControllerTest : public ::testing::Test {
protected:
    // The lists are filled and the container is built here, before any test calls Init, because
    // Init runs the initialize pass over what the lists hold by then. The systems are passed by
    // reference and stay members of the fixture.
    GameControllerTest() {
        runtime_.log().AddSink(logSink_);
        runtime_.time().SetFixedDeltaTime(0.02f);
        runtime_.time().SetMaximumDeltaTime(1.0f / 3.0f);
        input_.Add(inputSystem_);
        fixed_.Add(fixedSystem_);
        variable_.Add(variableSystem_);
        container_->Build();
    }
    // The controller tears the lists down when it goes: it must go before them.
    ~GameControllerTest() override {
        // A test that destroys the controller itself sets the pointer to null, so that it is not
        // destroyed a second time here.
        if (controller_ != nullptr)
            runtime_.DestroyImmediate(controller_->gameObject());
    }

    void StartController() {
        controller_ = &runtime_.CreateGameObject("GameController").AddComponent<GameController>();
        controller_->Init(input_, fixed_, variable_, frameTimer_, *container_, contextService_,
                          updateService_);
        // Drops the three initialize entries, so a test's trace begins with its first frame.
        trace_.clear();
    }

    int FixedExecutes() const { return fixedSystem_.executeCount; }

    // Member order matters from here on: the runtime is declared first and so goes last, the trace
    // stands before the systems that refer to it, and the timer and the context service are built
    // from parts of the runtime.
    engine::Runtime runtime_;
    std::shared_ptr<engine::RecordingLogSink> logSink_ = std::make_shared<engine::RecordingLogSink>();
    Trace trace_;
    TracingSystem inputSystem_{"input", trace_};
    TracingSystem fixedSystem_{"fixed", trace_};
    TracingSystem variableSystem_{"variable", trace_};
    InjectableFeature input_{"InputStepSystems"};
    InjectableFeature fixed_{"FixedStepSystems"};
    InjectableFeature variable_{"VariableStepSystems"};
    FrameTimer frameTimer_{runtime_.time()};
    UpdateService updateService_;
    ContextService contextService_{runtime_.log()};
    std::shared_ptr<engine::DiContainer> container_ = engine::DiContainer::Create("core");
    // Does not own the component, which lives on a game object of the runtime. It is null until a
    // controller is created.
    GameController* controller_ = nullptr;
};

TEST_F(GameControllerTest, InitStartsTheClockAndInitialisesInputFixedVariableInOrder) {
    // Written out instead of calling StartController, which would clear the very entries checked
    // here.
    controller_ = &runtime_.CreateGameObject("GameController").AddComponent<GameController>();
    controller_->Init(input_, fixed_, variable_, frameTimer_, *container_, contextService_, updateService_);

    EXPECT_EQ(trace_, (Trace{"input.initialize", "fixed.initialize", "variable.initialize"}));
    EXPECT_FLOAT_EQ(frameTimer_.Interpolation(), 1.0f);
    EXPECT_EQ(controller_->ExecutionOrder(), 20000);
}

TEST_F(GameControllerTest, OneFrameRunsEveryStepInOrderWithExecuteBeforeCleanup) {
    StartController();
    TracingListener listener(trace_);
    // Declared after the listener, so the connections are destroyed before the object they refer
    // to.
    std::vector<engine::ScopedConnection> registrations;
    registrations.push_back(updateService_.Add(static_cast<IInputUpdateListener*>(&listener)));
    registrations.push_back(updateService_.Add(static_cast<ISimulationStepListener*>(&listener)));
    registrations.push_back(updateService_.Add(static_cast<ILateSimulationStepListener*>(&listener)));
    registrations.push_back(updateService_.Add(static_cast<IUpdateListener*>(&listener)));
    registrations.push_back(updateService_.Add(static_cast<ILateUpdateListener*>(&listener)));

    runtime_.Step(0.02f);

    // The delta equals one fixed step, so the simulation part appears exactly once between the
    // input and the variable part.
    EXPECT_EQ(trace_, (Trace{"inputUpdate", "input.execute", "input.cleanup", "simulationStep",
                             "fixed.execute", "fixed.cleanup", "lateSimulationStep", "update",
                             "variable.execute", "variable.cleanup", "lateUpdate"}));
}

TEST_F(GameControllerTest, FramesOfFiftyMillisecondsRunTwoThenThreeFixedSteps) {
    StartController();
    std::vector<int> perFrame;
    for (int frame = 0; frame < 4; ++frame) {
        const int before = FixedExecutes();
        runtime_.Step(0.05f);
        perFrame.push_back(FixedExecutes() - before);
    }
    // Every second frame gets an extra step from the 0.01 left by the one before. That makes ten
    // fixed steps in four frames, while the input and variable lists run once in each frame.
    EXPECT_EQ(perFrame, (std::vector<int>{2, 3, 2, 3}));
    EXPECT_EQ(inputSystem_.executeCount, 4);
    EXPECT_EQ(variableSystem_.executeCount, 4);
}

TEST_F(GameControllerTest, ShortFrameRunsOnlyTheInputAndVariableSteps) {
    StartController();
    runtime_.Step(0.01f);

    EXPECT_EQ(FixedExecutes(), 0);
    EXPECT_EQ(frameTimer_.ConsecutiveSteps(), 0);
    EXPECT_EQ(inputSystem_.executeCount, 1);
    EXPECT_EQ(variableSystem_.executeCount, 1);
}

TEST_F(GameControllerTest, LongFrameIsClampedAndNegativeDeltaCountsAsZero) {
    StartController();
    runtime_.Step(4.0f);
    // The 4 seconds are cut to a third of a second. Sixteen steps use 0.32 of it, and the rest,
    // about 0.013, is too short for another. The negative frame that follows adds nothing, so the
    // count stays at 16.
    EXPECT_EQ(FixedExecutes(), 16);

    runtime_.Step(-0.5f);
    EXPECT_EQ(FixedExecutes(), 16);
    EXPECT_FLOAT_EQ(frameTimer_.UnscaledDeltaTime(), 0.0f);
}

TEST_F(GameControllerTest, AtTimeScaleZeroFixedStepsStillRunAndListenersGetZero) {
    StartController();
    TracingListener listener(trace_);
    std::vector<engine::ScopedConnection> registrations;
    registrations.push_back(updateService_.Add(static_cast<ISimulationStepListener*>(&listener)));
    registrations.push_back(updateService_.Add(static_cast<IUpdateListener*>(&listener)));
    frameTimer_.TimeScale(0.0f);

    runtime_.Step(0.05f);

    EXPECT_EQ(FixedExecutes(), 2);
    // Two simulation steps and one update. The size is checked first because the loop below would
    // pass on an empty list.
    ASSERT_EQ(listener.deltas.size(), 3u);
    for (float delta : listener.deltas)
        EXPECT_FLOAT_EQ(delta, 0.0f);
    EXPECT_FLOAT_EQ(frameTimer_.SimulationTime(), 0.0f);
}

TEST_F(GameControllerTest, ListenersGetScaledDeltasAndOneAddedTwiceIsCalledTwice) {
    StartController();
    TracingListener listener(trace_);
    std::vector<engine::ScopedConnection> registrations;
    registrations.push_back(updateService_.Add(static_cast<ISimulationStepListener*>(&listener)));
    registrations.push_back(updateService_.Add(static_cast<ISimulationStepListener*>(&listener)));
    registrations.push_back(updateService_.Add(static_cast<IUpdateListener*>(&listener)));
    frameTimer_.TimeScale(0.5f);

    runtime_.Step(0.02f);

    // The one fixed step calls the listener twice, once for each registration, and the update adds
    // the third value. Exact comparison works because halving a float loses nothing: 0.02f * 0.5f
    // is 0.01f.
    ASSERT_EQ(listener.deltas, (std::vector<float>{0.01f, 0.01f, 0.01f}));
}

TEST_F(GameControllerTest, ThrowingSystemEndsThatFrameOnlyAndIsLogged) {
    StartController();
    fixedSystem_.throwOnExecute = 1;

    runtime_.Step(0.05f);
    EXPECT_EQ(variableSystem_.executeCount, 0); // the rest of that frame's callback is skipped
    EXPECT_EQ(logSink_->Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(logSink_->Contains("fixed failed", engine::LogLevel::Error));

    runtime_.Step(0.05f);
    EXPECT_EQ(variableSystem_.executeCount, 1);
    // The failing step had already used its 0.02, so 0.03 of the first frame was left. With the
    // next 0.05 that makes 0.08, enough for four steps.
    EXPECT_EQ(FixedExecutes(), 1 + 4); // the step that threw, then the leftover and this frame's time
}

TEST_F(GameControllerTest, DestroyTearsDownInputFixedVariable) {
    StartController();
    // A frame without time runs no fixed step. Its entries are cleared so that only the teardown
    // is compared.
    runtime_.Step(0.0f);
    trace_.clear();

    runtime_.DestroyImmediate(controller_->gameObject());
    // The fixture's destructor looks at this pointer, and the component is gone by now.
    controller_ = nullptr;

    EXPECT_EQ(trace_, (Trace{"input.teardown", "fixed.teardown", "variable.teardown"}));
}

TEST_F(GameControllerTest, AThrowingEventListenerIsLoggedAndTheFrameGoesOn) {
    Contexts contexts;
    // Has to be added before StartController so that Init reaches it too. Unlike the tracing
    // systems, this one is handed over to the list.
    variable_.Add(std::make_unique<GameEventSystems>(contexts));
    struct BrokenHealthBar : IHealthListener {
        void OnHealth(GameEntity*, int) override { throw std::runtime_error("health bar broken"); }
    } bar;
    GameEntity& enemy = *contexts.game().CreateEntity();
    // The listener is in place before the health is added, so that the first frame has a change to
    // report to it.
    enemy.AddHealthListener(&bar);
    StartController();
    enemy.AddHealth(3);
    runtime_.Step(0.02f);
    // Looks for the source as well as the text: the error is logged under the event system that
    // made the call.
    EXPECT_TRUE(logSink_->ContainsFrom("HealthEventSystem", "health bar broken"));
    EXPECT_EQ(variableSystem_.executeCount, 1);
    runtime_.Step(0.02f);
    EXPECT_EQ(variableSystem_.executeCount, 2);
}

} // namespace
} // namespace Ostrel
