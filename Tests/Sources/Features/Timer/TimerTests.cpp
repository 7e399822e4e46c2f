#include "Engine/Core/Runtime.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/Timer/Services/TimerService.h"
#include "Sources/Features/Timer/Systems/TimerSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace Ostrel {
namespace {

constexpr float kStep = 0.02f;

// A frame of the game clock followed by the fixed steps it holds, each running the timers.
class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.log().AddSink(logSink);
        frameTimer.Start();
        system.Init(frameTimer, runtime.log());
    }

    int Frame(float delta) {
        frameTimer.Update(delta);
        int steps = 0;
        while (frameTimer.Step()) {
            system.Execute();
            ++steps;
        }
        return steps;
    }

    engine::Runtime runtime;
    std::shared_ptr<engine::RecordingLogSink> logSink = std::make_shared<engine::RecordingLogSink>();
    Contexts contexts;
    FrameTimer frameTimer{runtime.time()};
    TimerService timers{contexts, frameTimer};
    TimerSystem system{contexts};
};

struct ClockCase {
    TimeMode mode;
    const char* name;
};

class TimerClockTest : public TimerTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(TimerClockTest, FiresOnceAfterTheDelayAndDestroysItsEntity) {
    int calls = 0;
    GameEntity* entity = timers.SetTimer(0.05f, GetParam().mode, [&] { ++calls; });
    ASSERT_TRUE(entity->hasTimer());
    Frame(kStep);
    Frame(kStep);
    EXPECT_EQ(calls, 0);
    Frame(kStep);
    Frame(kStep);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(entity->isEnabled());
    Frame(kStep);
    EXPECT_EQ(calls, 1);
}

TEST_P(TimerClockTest, ZeroDelayFiresInALaterStepThanTheCall) {
    Frame(kStep);
    int calls = 0;
    timers.SetTimer(0.0f, GetParam().mode, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    Frame(kStep);
    EXPECT_EQ(calls, 1);
}

TEST_P(TimerClockTest, OnlyTheUnscaledClockRunsWhilePaused) {
    int calls = 0;
    timers.SetTimer(0.01f, GetParam().mode, [&] { ++calls; });
    frameTimer.TimeScale(0.0f);
    for (int i = 0; i < 5; ++i)
        Frame(kStep);
    EXPECT_EQ(calls, GetParam().mode == TimeMode::Unscaled ? 1 : 0);
    frameTimer.TimeScale(1.0f);
    Frame(kStep);
    EXPECT_EQ(calls, 1);
}

INSTANTIATE_TEST_SUITE_P(Clocks, TimerClockTest,
                         ::testing::Values(ClockCase{TimeMode::Scaled, "Scaled"},
                                           ClockCase{TimeMode::Unscaled, "Unscaled"},
                                           ClockCase{TimeMode::Simulation, "Simulation"}),
                         [](const ::testing::TestParamInfo<ClockCase>& clock) {
                             return std::string(clock.param.name);
                         });

TEST_F(TimerTest, TheServiceUsesEachClock) {
    Frame(kStep);
    frameTimer.TimeScale(0.5f);
    Frame(kStep);
    EXPECT_FLOAT_EQ(timers.SetTimer(1.0f, [] {})->timer().dueTime, frameTimer.ScaledTime() + 1.0f);
    EXPECT_EQ(timers.SetUnscaledTimer(1.0f, [] {})->timer().timeMode, TimeMode::Unscaled);
    EXPECT_FLOAT_EQ(timers.SetUnscaledTimer(1.0f, [] {})->timer().dueTime, frameTimer.UnscaledTime() + 1.0f);
    EXPECT_FLOAT_EQ(timers.SetSimulationTimer(1.0f, [] {})->timer().dueTime,
                    frameTimer.SimulationTime() + 1.0f);
}

TEST_F(TimerTest, DueExactlyAtTheClockDoesNotFire) {
    Frame(kStep);
    int calls = 0;
    GameEntity* entity = contexts.game().CreateEntity();
    entity->AddTimer(frameTimer.UnscaledTime(), TimeMode::Unscaled, [&] { ++calls; });
    system.Execute();
    EXPECT_EQ(calls, 0);
    Frame(kStep);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimerTest, AFrameWithoutAFixedStepFiresNothing) {
    int calls = 0;
    timers.SetUnscaledTimer(0.0f, [&] { ++calls; });
    EXPECT_EQ(Frame(kStep / 4.0f), 0);
    EXPECT_EQ(calls, 0);
    Frame(kStep);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimerTest, DestroyingTheEntityCancels) {
    int calls = 0;
    GameEntity* entity = timers.SetTimer(0.0f, [&] { ++calls; });
    entity->Destroy();
    Frame(kStep);
    Frame(kStep);
    EXPECT_EQ(calls, 0);
}

TEST_F(TimerTest, ATimerCancelledEarlierInThePassIsSkipped) {
    int secondCalls = 0;
    GameEntity* second = nullptr;
    int newCalls = 0;
    timers.SetTimer(0.0f, [&] {
        second->Destroy();
        // Takes the retired object of the second timer; it belongs to the next pass.
        timers.SetTimer(-1.0f, [&] { ++newCalls; });
    });
    second = timers.SetTimer(0.0f, [&] { ++secondCalls; });
    Frame(kStep);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(newCalls, 0);
    Frame(kStep);
    EXPECT_EQ(newCalls, 1);
}

TEST_F(TimerTest, AThrowingCallbackIsLoggedAndItsTimerDestroyedTheOthersStillFire) {
    int calls = 0;
    GameEntity* failing = timers.SetTimer(0.0f, [] { throw std::runtime_error("boom"); });
    timers.SetTimer(0.0f, [&] { ++calls; });
    EXPECT_NO_THROW(Frame(kStep));
    EXPECT_FALSE(failing->isEnabled());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(logSink->ContainsFrom("TimerSystem", "boom"));
    Frame(kStep);
    EXPECT_EQ(logSink->Count(engine::LogLevel::Error), 1);
}

TEST_F(TimerTest, ATimerThatDestroysItsOwnEntityIsNotDestroyedTwice) {
    GameEntity* self = nullptr;
    self = timers.SetTimer(0.0f, [&] { self->Destroy(); });
    EXPECT_NO_THROW(Frame(kStep));
    EXPECT_FALSE(self->isEnabled());
}

TEST_F(TimerTest, AResetOfTheGameContextDropsPendingTimers) {
    int calls = 0;
    timers.SetTimer(0.0f, [&] { ++calls; });
    contexts.game().Reset();
    Frame(kStep);
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace Ostrel
