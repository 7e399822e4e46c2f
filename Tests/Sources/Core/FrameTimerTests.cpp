/*
 * Drives a FrameTimer by hand, without a game loop, and checks how frame time is turned into fixed
 * steps. RunFrame feeds one delta through Update and then calls Step until it returns false, which
 * leaves less than a whole step in the accumulator for the next frame. The fixture's engine::Time
 * supplies the step length, the maximum delta and the time scale, so the tests change settings
 * there or through the timer and watch the counters.
 */
#include "Engine/Core/Time.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"

#include <gtest/gtest.h>

#include <vector>

namespace Ostrel {
namespace {

class FrameTimerTest : public ::testing::Test {
protected:
    // The steps expected below rest on these two settings: a fixed step of 0.02 and a frame limit
    // of a third of a second.
    FrameTimerTest() {
        engineTime_.SetFixedDeltaTime(0.02f);
        engineTime_.SetMaximumDeltaTime(1.0f / 3.0f);
        timer_.Start();
    }

    // One frame: the clock is advanced, then every whole fixed step is taken.
    int RunFrame(float delta) {
        timer_.Update(delta);
        while (timer_.Step()) {
        }
        return timer_.ConsecutiveSteps();
    }

    // Must be declared before the timer, which is constructed from it.
    engine::Time engineTime_;
    FrameTimer timer_{engineTime_};
};

TEST_F(FrameTimerTest, StartsWithInterpolationOneAndEverythingElseZero) {
    EXPECT_FLOAT_EQ(timer_.Interpolation(), 1.0f);
    EXPECT_EQ(timer_.FrameCount(), 0);
    EXPECT_EQ(timer_.SimulationStepCount(), 0);
    EXPECT_FLOAT_EQ(timer_.FixedStep(), 0.02f);
    EXPECT_FLOAT_EQ(timer_.TimeScale(), 1.0f);
}

TEST_F(FrameTimerTest, SteadyFramesOfFiftyMillisecondsRunTwoThenThreeFixedSteps) {
    std::vector<int> steps;
    steps.reserve(6);
    for (int frame = 0; frame < 6; ++frame)
        steps.push_back(RunFrame(0.05f));

    // The first frame takes 0.04 of its 0.05 and leaves 0.01. The second then has 0.06, which is
    // three whole steps with nothing left, so the pattern repeats every two frames.
    EXPECT_EQ(steps, (std::vector<int>{2, 3, 2, 3, 2, 3}));
    EXPECT_EQ(timer_.SimulationStepCount(), 15);
    EXPECT_NEAR(timer_.SimulationTime(), 0.3f, 1e-5f);
    EXPECT_EQ(timer_.FrameCount(), 6);
}

TEST_F(FrameTimerTest, InterpolationIsTheLeftoverOverTheFixedStep) {
    RunFrame(0.05f);
    EXPECT_NEAR(timer_.Accumulator(), 0.01f, 1e-6f);
    // 0.05 less two steps of 0.02 leaves 0.01, and 0.01 / 0.02 is 0.5.
    EXPECT_NEAR(timer_.Interpolation(), 0.5f, 1e-4f);
    EXPECT_GE(timer_.Interpolation(), 0.0f);
    EXPECT_LT(timer_.Interpolation(), 1.0f);
}

TEST_F(FrameTimerTest, ShortFrameRunsNoFixedStepAndKeepsItsTime) {
    EXPECT_EQ(RunFrame(0.015f), 0);
    EXPECT_EQ(timer_.SimulationStepCount(), 0);
    EXPECT_NEAR(timer_.Accumulator(), 0.015f, 1e-7f);
    EXPECT_EQ(RunFrame(0.015f), 1); // the leftover is carried into the next frame
}

TEST_F(FrameTimerTest, LongFrameAddsOnlyTheMaximumDelta) {
    const int steps = RunFrame(5.0f);

    EXPECT_FLOAT_EQ(timer_.UnscaledDeltaTime(), 1.0f / 3.0f);
    EXPECT_EQ(steps, 16); // floor((1/3) / 0.02)
    EXPECT_NEAR(timer_.UnscaledTime(), 1.0f / 3.0f, 1e-6f);
}

TEST_F(FrameTimerTest, NegativeDeltaCountsAsZero) {
    RunFrame(0.01f);
    // The accumulator keeps the 0.01 of the frame before, and the frame itself is still counted.
    EXPECT_EQ(RunFrame(-1.0f), 0);

    EXPECT_FLOAT_EQ(timer_.UnscaledDeltaTime(), 0.0f);
    EXPECT_NEAR(timer_.Accumulator(), 0.01f, 1e-7f);
    EXPECT_NEAR(timer_.UnscaledTime(), 0.01f, 1e-7f);
    EXPECT_EQ(timer_.FrameCount(), 2);
}

// The accumulator is fed with unscaled time, so the scale changes how long a step is for the
// simulation and not how many steps are run.
TEST_F(FrameTimerTest, TimeScaleZeroStillRunsFixedStepsOfLengthZero) {
    timer_.TimeScale(0.0f);
    EXPECT_FLOAT_EQ(engineTime_.timeScale(), 0.0f);

    EXPECT_EQ(RunFrame(0.05f), 2);
    EXPECT_EQ(RunFrame(0.05f), 3);
    EXPECT_FLOAT_EQ(timer_.SimulationTime(), 0.0f);
    EXPECT_FLOAT_EQ(timer_.ScaledTime(), 0.0f);
    EXPECT_FLOAT_EQ(timer_.SimulationStep(), 0.0f);
    EXPECT_FLOAT_EQ(timer_.DeltaTime(), 0.0f);
    EXPECT_NEAR(timer_.UnscaledTime(), 0.1f, 1e-6f);
}

TEST_F(FrameTimerTest, TimeScaleChangedInsideAStepCountsFromTheNextStep) {
    timer_.Update(0.06f); // three steps
    ASSERT_TRUE(timer_.Step());
    timer_.TimeScale(0.5f);
    ASSERT_TRUE(timer_.Step());
    ASSERT_TRUE(timer_.Step());
    EXPECT_FALSE(timer_.Step());

    EXPECT_NEAR(timer_.SimulationTime(), 0.02f + 0.01f + 0.01f, 1e-6f);
    EXPECT_NEAR(timer_.ScaledTime(), 0.06f, 1e-6f); // advanced with the old scale
}

TEST_F(FrameTimerTest, StartReadsTheEngineTimeScaleAndARefusedScaleChangesNothing) {
    engineTime_.SetTimeScale(2.0f);
    timer_.Start();
    EXPECT_FLOAT_EQ(timer_.TimeScale(), 2.0f);

    // A negative scale is dropped without an exception, and neither the timer nor the engine time
    // takes it over.
    timer_.TimeScale(-1.0f);
    EXPECT_FLOAT_EQ(timer_.TimeScale(), 2.0f);
    EXPECT_FLOAT_EQ(engineTime_.timeScale(), 2.0f);
}

TEST_F(FrameTimerTest, FixedStepIsReadAgainEveryFrame) {
    // Set after the fixture has called Start, so the five steps show that the length is not fixed
    // at that point.
    engineTime_.SetFixedDeltaTime(0.01f);
    EXPECT_EQ(RunFrame(0.05f), 5);
    EXPECT_FLOAT_EQ(timer_.FixedStep(), 0.01f);
}

} // namespace
} // namespace Ostrel
