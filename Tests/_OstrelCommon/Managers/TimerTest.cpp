/*
 * Checks delayed calls made through the static Timer, on game time and on real time, with frames
 * stepped by hand. InvokeDelayed returns a task that tells whether the call has been made and can
 * stop it before then. Game-time delays follow the time scale, real-time ones ignore it. The last
 * test runs without a Timer component and reads the error from the unbound log.
 */
#include "_OstrelCommon/Scripts/Util/Timer.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "_OstrelCommon/Scripts/Utils/UnboundLog.h"

#include <gtest/gtest.h>

namespace Ostrel::Common {
namespace {

class TimerTest : public ::testing::Test {
protected:
    TimerTest() {
        runtime_.CreateGameObject("Timer").AddComponent<Timer>();
        runtime_.Step(kFrame);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime_.Step(kFrame);
        }
    }

    static constexpr float kFrame = 0.1f;
    engine::Runtime runtime_;
    int calls_ = 0;
    std::function<void()> countCall_ = [this] { ++calls_; };
};

// Thirty frames at scale zero are 3 s of real time and must count for nothing towards the 1 s
// delay.
TEST_F(TimerTest, AScaledDelayWaitsForGameTimeAndStandsStillAtScaleZero) {
    runtime_.time().SetTimeScale(0.0f);
    auto task = Timer::InvokeDelayed(1.0f, countCall_, false);
    Frames(30);
    EXPECT_EQ(calls_, 0);
    EXPECT_FALSE(task->isDone());
    runtime_.time().SetTimeScale(1.0f);
    // Nine frames make 0.9 s, still too early. The next two reach 1.1 s, one frame more than
    // needed, so rounding in the summed 0.1 s steps cannot decide the result.
    Frames(9);
    EXPECT_EQ(calls_, 0);
    Frames(2);
    EXPECT_EQ(calls_, 1);
    EXPECT_TRUE(task->isDone());
    EXPECT_FALSE(task->Abort()); // after the call
}

TEST_F(TimerTest, ARealTimeDelayRunsOnAtScaleZero) {
    runtime_.time().SetTimeScale(0.0f);
    auto task = Timer::InvokeDelayed(1.0f, countCall_, true);
    Frames(9);
    EXPECT_EQ(calls_, 0);
    Frames(2);
    EXPECT_EQ(calls_, 1);
    EXPECT_TRUE(task->isDone());
}

// A caller may rely on having the task in hand before the call runs, so a delay of zero still
// waits for the next frame.
TEST_F(TimerTest, TheCallNeverRunsInsideTheRequestEvenWithoutADelay) {
    auto scaled = Timer::InvokeDelayed(0.0f, countCall_, false);
    auto real = Timer::InvokeDelayed(0.0f, countCall_, true);
    EXPECT_EQ(calls_, 0);
    Frames(1);
    EXPECT_EQ(calls_, 2);
}

TEST_F(TimerTest, AnAbortBeforeTheDelayStopsTheCallOnce) {
    auto task = Timer::InvokeDelayed(0.5f, countCall_, false);
    Frames(2);
    EXPECT_TRUE(task->Abort());
    EXPECT_FALSE(task->Abort()); // the second abort finds nothing to stop
    // Takes the total to 1.2 s, well past the 0.5 s delay, so the call would have come by now. An
    // aborted task does not count as done.
    Frames(10);
    EXPECT_EQ(calls_, 0);
    EXPECT_FALSE(task->isDone());
}

// The caller still gets a task and not null, so it can be queried and aborted without a check.
TEST(TimerWithoutItsComponent, StartsNothingAndLogsAnError) {
    auto records = std::make_shared<engine::RecordingLogSink>();
    UnboundLog().AddSink(records);
    bool called = false;
    auto task = Timer::InvokeDelayed(
        0.0f, [&] { called = true; }, false);
    UnboundLog().RemoveSink(records);
    EXPECT_FALSE(task->isRunning());
    EXPECT_FALSE(task->Abort());
    EXPECT_FALSE(called);
    EXPECT_TRUE(records->Contains("no Timer is in a loaded scene", engine::LogLevel::Error));
}

} // namespace
} // namespace Ostrel::Common
