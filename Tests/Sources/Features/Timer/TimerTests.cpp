/*
 * Checks when timers fire on the scaled, unscaled and simulation clocks, and how they are
 * cancelled. TimerService stores each timer as a component on a game entity, and TimerSystem runs
 * the callbacks that are due, once per fixed step. Frame drives both: it advances the clocks and
 * executes the system for every step the frame holds. Destroying the entity is the way to cancel.
 */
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
        runtime_.log().AddSink(logSink_);
        frameTimer_.Start();
        system_.Init(frameTimer_, runtime_.log());
    }

    // Returns how many fixed steps ran, which may be none for a short frame.
    int Frame(float delta) {
        frameTimer_.Update(delta);
        int steps = 0;
        while (frameTimer_.Step()) {
            system_.Execute();
            ++steps;
        }
        return steps;
    }

    engine::Runtime runtime_;
    std::shared_ptr<engine::RecordingLogSink> logSink_ = std::make_shared<engine::RecordingLogSink>();
    Contexts contexts_;
    FrameTimer frameTimer_{runtime_.time()};
    TimerService timers_{contexts_, frameTimer_};
    TimerSystem system_{contexts_};
};

struct ClockCase {
    TimeMode mode;
    const char* name;
};

class TimerClockTest : public TimerTest, public ::testing::WithParamInterface<ClockCase> {};

// Two frames make 0.04 s, short of the 0.05 s delay; four make 0.08 s, safely past it. The exact
// step in between is left open, since the clocks need not advance at the same point of a step.
TEST_P(TimerClockTest, FiresOnceAfterTheDelayAndDestroysItsEntity) {
    int calls = 0;
    GameEntity* entity = timers_.SetTimer(0.05f, GetParam().mode, [&] { ++calls; });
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
    timers_.SetTimer(0.0f, GetParam().mode, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    Frame(kStep);
    EXPECT_EQ(calls, 1);
}

// The unscaled timer can only fire inside a fixed step, so steps must keep coming at scale 0.
// After resuming, the other two fire in the first frame, and the unscaled one must not fire again.
TEST_P(TimerClockTest, OnlyTheUnscaledClockRunsWhilePaused) {
    int calls = 0;
    timers_.SetTimer(0.01f, GetParam().mode, [&] { ++calls; });
    frameTimer_.TimeScale(0.0f);
    for (int i = 0; i < 5; ++i)
        Frame(kStep);
    EXPECT_EQ(calls, GetParam().mode == TimeMode::Unscaled ? 1 : 0);
    frameTimer_.TimeScale(1.0f);
    Frame(kStep);
    EXPECT_EQ(calls, 1);
}

// The name of each case becomes part of the test's name, where only letters, digits and
// underscores are allowed.
INSTANTIATE_TEST_SUITE_P(Clocks, TimerClockTest,
                         ::testing::Values(ClockCase{TimeMode::Scaled, "Scaled"},
                                           ClockCase{TimeMode::Unscaled, "Unscaled"},
                                           ClockCase{TimeMode::Simulation, "Simulation"}),
                         [](const ::testing::TestParamInfo<ClockCase>& clock) {
                             return std::string(clock.param.name);
                         });

TEST_F(TimerTest, TheServiceUsesEachClock) {
    Frame(kStep);
    // Slowing one frame makes the scaled clock fall behind the unscaled one, so a due time taken
    // from the wrong clock would be noticed.
    frameTimer_.TimeScale(0.5f);
    Frame(kStep);
    EXPECT_FLOAT_EQ(timers_.SetTimer(1.0f, [] {})->timer().dueTime, frameTimer_.ScaledTime() + 1.0f);
    EXPECT_EQ(timers_.SetUnscaledTimer(1.0f, [] {})->timer().timeMode, TimeMode::Unscaled);
    EXPECT_FLOAT_EQ(timers_.SetUnscaledTimer(1.0f, [] {})->timer().dueTime,
                    frameTimer_.UnscaledTime() + 1.0f);
    EXPECT_FLOAT_EQ(timers_.SetSimulationTimer(1.0f, [] {})->timer().dueTime,
                    frameTimer_.SimulationTime() + 1.0f);
}

// The component is added by hand to make the due time equal the clock exactly, and the system runs
// without advancing it. A timer fires only once the clock is past its due time.
TEST_F(TimerTest, DueExactlyAtTheClockDoesNotFire) {
    Frame(kStep);
    int calls = 0;
    GameEntity* entity = contexts_.game().CreateEntity();
    entity->AddTimer(frameTimer_.UnscaledTime(), TimeMode::Unscaled, [&] { ++calls; });
    system_.Execute();
    EXPECT_EQ(calls, 0);
    Frame(kStep);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimerTest, AFrameWithoutAFixedStepFiresNothing) {
    int calls = 0;
    timers_.SetUnscaledTimer(0.0f, [&] { ++calls; });
    // A quarter of 0.02 s is 0.005 s, too short to hold a step.
    EXPECT_EQ(Frame(kStep / 4.0f), 0);
    EXPECT_EQ(calls, 0);
    Frame(kStep);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimerTest, DestroyingTheEntityCancels) {
    int calls = 0;
    GameEntity* entity = timers_.SetTimer(0.0f, [&] { ++calls; });
    entity->Destroy();
    Frame(kStep);
    Frame(kStep);
    EXPECT_EQ(calls, 0);
}

// The first callback destroys the second timer and sets a new one that is due in the past. Only
// the rule that a pass keeps to the timers it began with holds the new one back until the next
// frame.
TEST_F(TimerTest, ATimerCancelledEarlierInThePassIsSkipped) {
    int secondCalls = 0;
    GameEntity* second = nullptr;
    int newCalls = 0;
    timers_.SetTimer(0.0f, [&] {
        second->Destroy();
        // Takes the retired object of the second timer; it belongs to the next pass.
        timers_.SetTimer(-1.0f, [&] { ++newCalls; });
    });
    // Assigned after the first timer is set; its callback holds the variable by reference and runs
    // no earlier than Frame.
    second = timers_.SetTimer(0.0f, [&] { ++secondCalls; });
    Frame(kStep);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(newCalls, 0);
    Frame(kStep);
    EXPECT_EQ(newCalls, 1);
}

TEST_F(TimerTest, AThrowingCallbackIsLoggedAndItsTimerDestroyedTheOthersStillFire) {
    int calls = 0;
    GameEntity* failing = timers_.SetTimer(0.0f, [] { throw std::runtime_error("boom"); });
    timers_.SetTimer(0.0f, [&] { ++calls; });
    EXPECT_NO_THROW(Frame(kStep));
    EXPECT_FALSE(failing->isEnabled());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(logSink_->ContainsFrom("TimerSystem", "boom"));
    // Another frame shows that the failed timer is not tried again: the error count stays at 1.
    Frame(kStep);
    EXPECT_EQ(logSink_->Count(engine::LogLevel::Error), 1);
}

TEST_F(TimerTest, ATimerThatDestroysItsOwnEntityIsNotDestroyedTwice) {
    GameEntity* self = nullptr;
    self = timers_.SetTimer(0.0f, [&] { self->Destroy(); });
    EXPECT_NO_THROW(Frame(kStep));
    EXPECT_FALSE(self->isEnabled());
}

TEST_F(TimerTest, AResetOfTheGameContextDropsPendingTimers) {
    int calls = 0;
    timers_.SetTimer(0.0f, [&] { ++calls; });
    // The timer was due in the very next step, so silence there means that the reset removed it.
    contexts_.game().Reset();
    Frame(kStep);
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace Ostrel
