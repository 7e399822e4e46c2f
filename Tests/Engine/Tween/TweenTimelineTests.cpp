/*
 * Drives tweens of plain floats and glm vectors through a manager that moves only when a test
 * steps it, then checks values, state and callback counts at exact times. Step passes one delta as
 * both scaled and unscaled time; tests that need the two clocks apart call Update with two deltas.
 * The default ease is linear, so unless a test sets another ease an expected value is the start
 * plus the distance times the elapsed fraction. Targets and counters are locals captured by
 * reference, so they must stay alive for each step that runs their tween.
 */
#include "Tests/Engine/Tween/TweenTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace engine::tween {
namespace {

using testing::CallbackCounts;

// The manager is a member of the fixture, so each test starts with an empty one and its own error
// list.
class TweenTimelineTest : public ::testing::Test, public testing::TweenFixture {};

TEST_F(TweenTimelineTest, RunsToItsEndThenIsKilled) {
    float value = 0.0f;
    Tween tween = FloatTween(value, 10.0f, 1.0f);
    CallbackCounts counts;
    counts.Attach(tween);
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_EQ(counts.start, 1);
    EXPECT_EQ(counts.play, 1);
    // Brings the total to 1.25 s against a duration of 1 s, so the value must stop at 10 and not
    // run on to 12.5.
    Step(1.0f);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(counts.complete, 1);
    EXPECT_EQ(counts.stepComplete, 1);
    EXPECT_EQ(counts.kill, 1);
    EXPECT_FALSE(tween.IsActive());
    // The tween is dead by now, so this step must add no callback: update stays at 2, one for each
    // earlier step.
    Step(1.0f);
    EXPECT_EQ(counts.complete, 1);
    EXPECT_EQ(counts.update, 2);
}

TEST_F(TweenTimelineTest, ATweenMadeDuringAnUpdateStartsOnTheNextOne) {
    float trigger = 0.0f;
    float late = 0.0f;
    Tween made;
    // The start callback runs inside Update, so the second tween is made in mid-frame. It must
    // take no share of that frame's 0.5 s, and gets its first 0.25 s from the next step.
    FloatTween(trigger, 1.0f, 1.0f).OnStart([&] { made = FloatTween(late, 1.0f, 1.0f); });
    Step(0.5f);
    EXPECT_TRUE(made.IsActive());
    EXPECT_FLOAT_EQ(late, 0.0f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(late, 0.25f);
}

TEST_F(TweenTimelineTest, DelayWaitsAndTheStartIsReadAfterIt) {
    float value = 0.0f;
    FloatTween(value, 10.0f, 1.0f).SetDelay(0.5f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    value = 6.0f; // changed during the delay: the tween starts from here
    // The total is now 0.75 s. What is left after the 0.5 s delay is carried into the tween within
    // the same step, not dropped.
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 7.0f); // 0.25 s into the tween: 6 + 4 * 0.25
}

TEST_F(TweenTimelineTest, OnPlayComesAtTheFirstUpdateAndOnStartAfterTheDelay) {
    float value = 0.0f;
    Tween tween = FloatTween(value, 1.0f, 1.0f).SetDelay(0.5f);
    CallbackCounts counts;
    counts.Attach(tween);
    Step(0.25f);
    EXPECT_EQ(counts.play, 1);
    EXPECT_EQ(counts.start, 0);
    EXPECT_EQ(counts.update, 0);
    // Passes the end of the delay with 0.25 s to spare, so the start and the first value update
    // fall in the same step.
    Step(0.5f);
    EXPECT_EQ(counts.start, 1);
    EXPECT_EQ(counts.update, 1);
}

// One point on a tween from 0 to 10 whose loops last 1 s each. The time must be a multiple of
// 0.25, because the test walks there in quarter-second steps.
struct LoopCase {
    LoopType type;
    int loops;
    float at;
    float expected;
};

class LoopTest : public ::testing::TestWithParam<LoopCase>, public testing::TweenFixture {};

// Yoyo at 1.25 is a quarter into the way back, 10 - 2.5 = 7.5; an even number of yoyo loops ends
// at the start value and an odd number at the end value. Incremental begins each loop where the
// last one ended, so 1.5 gives 10 + 5 = 15. Restart rests at 10 after its last loop instead of
// jumping back to 0. In the infinite yoyo, 10.25 lies in loop index 10, which is even and so runs
// forward: 2.5.
INSTANTIATE_TEST_SUITE_P(
    Loops, LoopTest,
    ::testing::Values(LoopCase{LoopType::Restart, 3, 0.5f, 5.0f}, LoopCase{LoopType::Restart, 3, 1.25f, 2.5f},
                      LoopCase{LoopType::Restart, 3, 3.0f, 10.0f}, LoopCase{LoopType::Yoyo, 2, 0.5f, 5.0f},
                      LoopCase{LoopType::Yoyo, 2, 1.25f, 7.5f}, LoopCase{LoopType::Yoyo, 2, 2.0f, 0.0f},
                      LoopCase{LoopType::Yoyo, 3, 3.0f, 10.0f},
                      LoopCase{LoopType::Incremental, 3, 1.5f, 15.0f},
                      LoopCase{LoopType::Incremental, 3, 3.0f, 30.0f},
                      LoopCase{LoopType::Yoyo, kInfiniteLoops, 10.25f, 2.5f},
                      LoopCase{LoopType::Restart, kInfiniteLoops, 7.75f, 7.5f}));

TEST_P(LoopTest, GivesTheValueAtThatTime) {
    const LoopCase& c = GetParam();
    float value = 0.0f;
    FloatTween(value, 10.0f, 1.0f).SetLoops(c.loops, c.type);
    // Small steps, so that each loop boundary is crossed by a separate update.
    const int steps = static_cast<int>(std::lround(c.at / 0.25f));
    for (int i = 0; i < steps; ++i)
        Step(0.25f);
    EXPECT_NEAR(value, c.expected, 1e-4f);
}

TEST_F(TweenTimelineTest, YoyoLoopsCountEachStepAndCompleteOnce) {
    float value = 0.0f;
    Tween tween = FloatTween(value, 10.0f, 1.0f).SetLoops(2, LoopType::Yoyo);
    CallbackCounts counts;
    counts.Attach(tween);
    Step(0.75f);
    Step(0.75f); // crosses the turn
    EXPECT_EQ(counts.stepComplete, 1);
    EXPECT_FLOAT_EQ(value, 5.0f);
    // Goes past the 2 s total. The end of the last loop counts as a step as well as the
    // completion, hence two steps and one complete.
    Step(1.0f);
    EXPECT_EQ(counts.stepComplete, 2);
    EXPECT_EQ(counts.complete, 1);
    EXPECT_FLOAT_EQ(value, 0.0f);
}

TEST_F(TweenTimelineTest, OneBigStepCrossingSeveralLoopsFiresEachStepComplete) {
    float value = 0.0f;
    Tween tween = FloatTween(value, 1.0f, 0.5f).SetLoops(4);
    CallbackCounts counts;
    counts.Attach(tween);
    // Holds three whole loops of 0.5 s and half of the fourth, so a single update owes three step
    // callbacks and leaves the value at 0.25 / 0.5 = 0.5.
    Step(1.75f);
    EXPECT_EQ(counts.stepComplete, 3);
    EXPECT_NEAR(value, 0.5f, 1e-5f);
    // The overshoot would be long enough for ten more loops, but only the one that remains may be
    // counted.
    Step(5.0f);
    EXPECT_EQ(counts.stepComplete, 4);
    EXPECT_EQ(counts.complete, 1);
}

TEST_F(TweenTimelineTest, RelativeEndIsAnOffsetFromTheStart) {
    float value = 5.0f;
    FloatTween(value, 2.0f, 1.0f).SetRelative();
    Step(1.0f);
    EXPECT_FLOAT_EQ(value, 7.0f);
}

TEST_F(TweenTimelineTest, RelativeLungeWithTwoYoyoLoopsReturnsToWhereItWas) {
    float z = 3.0f;
    // The checks fall on the loop ends, where the ease gives exactly 0 or 1, so its curve does not
    // enter the expected values.
    FloatTween(z, 0.75f, 0.25f).SetRelative().SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
    Step(0.25f);
    EXPECT_FLOAT_EQ(z, 3.75f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(z, 3.0f);
}

TEST_F(TweenTimelineTest, FromPutsTheTargetAtTheEndValueAtOnce) {
    float value = 3.0f;
    // The end value is written within this call, before any step. The tween then runs back to the
    // 3 it found, so half-way is 10 - 3.5 = 6.5.
    FloatTween(value, 10.0f, 1.0f).From();
    EXPECT_FLOAT_EQ(value, 10.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 6.5f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 3.0f);
}

TEST_F(TweenTimelineTest, FromRelativeStartsAtAnOffsetFromThePresentValue) {
    float value = 1.0f;
    FloatTween(value, 1.0f, 1.0f).From(true);
    EXPECT_FLOAT_EQ(value, 2.0f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenTimelineTest, SetRelativeAfterFromMakesTheFromValueAnOffset) {
    float value = 1.0f;
    // From writes the target at once, so the later SetRelative has to write it again as 1 + 1 = 2
    // and still keep the original 1 as the value to return to.
    FloatTween(value, 1.0f, 1.0f).From().SetRelative();
    EXPECT_FLOAT_EQ(value, 2.0f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenTimelineTest, FromAnExplicitValueRunsToTheEndValue) {
    float alpha = 0.7f;
    // The present 0.7 plays no part. Were it one of the ends, half-way would be 0.35 or 0.85 and
    // not 0.5.
    FloatTween(alpha, 1.0f, 1.0f).From(0.0f);
    EXPECT_FLOAT_EQ(alpha, 0.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(alpha, 0.5f);
}

TEST_F(TweenTimelineTest, FromWithTheWrongValueTypeIsRefused) {
    float value = 1.0f;
    // This compiles, so the mismatch is found at run time: it goes to the error reporter and the
    // target is left untouched.
    FloatTween(value, 2.0f, 1.0f).From(glm::vec3(5.0f));
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(TweenTimelineTest, WithoutAutoKillACompletedTweenStaysAndCanPlayBack) {
    float value = 0.0f;
    Tween tween = FloatTween(value, 10.0f, 1.0f).SetAutoKill(false);
    CallbackCounts counts;
    counts.Attach(tween);
    Step(2.0f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsPlaying());
    tween.PlayBackwards();
    // The earlier overshoot to 2 s is not kept. Playing back starts from the end at 1 s, so 0.25 s
    // gives 7.5 at once.
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 7.5f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    // Arriving at the start backwards counts as a rewind, not as a second completion, and the
    // tween then stops without being killed.
    EXPECT_EQ(counts.rewind, 1);
    EXPECT_EQ(counts.complete, 1);
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(tween.IsActive());
}

TEST_F(TweenTimelineTest, LoopCallbacksFireOncePerOccurrenceBothWays) {
    float value = 0.0f;
    Tween tween = FloatTween(value, 1.0f, 1.0f).SetLoops(3).SetAutoKill(false);
    CallbackCounts counts;
    counts.Attach(tween);
    // Eight steps last 4 s, one second more than the three loops, so the surplus steps must not
    // repeat a callback.
    for (int i = 0; i < 8; ++i)
        Step(0.5f);
    EXPECT_EQ(counts.start, 1);
    EXPECT_EQ(counts.stepComplete, 3);
    EXPECT_EQ(counts.complete, 1);
    tween.PlayBackwards();
    for (int i = 0; i < 8; ++i)
        Step(0.5f);
    EXPECT_EQ(counts.stepComplete, 5); // the two inner loop ends, crossed back
    EXPECT_EQ(counts.rewind, 1);
    EXPECT_EQ(counts.complete, 1);
    EXPECT_FLOAT_EQ(value, 0.0f);
}

TEST_F(TweenTimelineTest, TimeScaleOfATweenMultipliesItsDelta) {
    float value = 0.0f;
    FloatTween(value, 1.0f, 1.0f).SetTimeScale(2.0f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTimelineTest, SpeedBasedDurationFollowsTheDistance) {
    float value = 0.0f;
    // With SetSpeedBased the third argument is units per second: 10 units at 5 per second take 2
    // s.
    Tween tween = FloatTween(value, 10.0f, 5.0f).SetSpeedBased();
    Step(1.0f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_FLOAT_EQ(tween.Duration(), 2.0f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(value, 10.0f);
}

TEST_F(TweenTimelineTest, UnscaledTweensRunAtTimeScaleZero) {
    float scaled = 0.0f;
    float unscaled = 0.0f;
    FloatTween(scaled, 1.0f, 1.0f);
    FloatTween(unscaled, 1.0f, 1.0f).SetUpdate(UpdateType::Unscaled);
    manager.Update(0.0f, 0.5f);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    // The two deltas differ, so each tween must use its own clock: 0.25 scaled, 0.5 + 0.5 = 1
    // unscaled.
    manager.Update(0.25f, 0.5f);
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_FLOAT_EQ(unscaled, 1.0f);
}

TEST_F(TweenTimelineTest, DelayedCallIgnoresTheTimeScaleAndFiresOnce) {
    int calls = 0;
    manager.DelayedCall(0.5f, [&] { ++calls; });
    manager.Update(0.0f, 0.3f);
    EXPECT_EQ(calls, 0);
    // Unscaled time reaches 0.6 s and passes the 0.5 s mark, while scaled time has not moved at
    // all.
    manager.Update(0.0f, 0.3f);
    EXPECT_EQ(calls, 1);
    manager.Update(0.0f, 0.3f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTimelineTest, DelayedCallOnScaledTimeWaitsWhileTheTimeScaleIsZero) {
    int calls = 0;
    // The last argument puts the call on scaled time, so a whole unscaled second with a zero
    // scaled delta does not count.
    manager.DelayedCall(
        0.5f, [&] { ++calls; }, false);
    manager.Update(0.0f, 1.0f);
    EXPECT_EQ(calls, 0);
    manager.Update(0.5f, 0.5f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTimelineTest, ACallbackThatThrowsIsReportedAndTheFrameGoesOn) {
    float a = 0.0f;
    float b = 0.0f;
    // The exception must not leave Update: both tweens still get their values, and its text ends
    // up in the one reported message.
    FloatTween(a, 1.0f, 1.0f).OnUpdate([] { throw std::runtime_error("boom"); });
    FloatTween(b, 1.0f, 1.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

TEST_F(TweenTimelineTest, ASetterThatThrowsKillsItsTweenOnly) {
    float b = 0.0f;
    int kills = 0;
    // Unlike a throwing callback, a throwing setter ends the tween, while the tween made after it
    // runs on.
    Tween bad =
        manager.To([] { return 0.0f; }, [](float) { throw std::runtime_error("bad setter"); }, 1.0f, 1.0f);
    bad.OnKill([&] { ++kills; });
    FloatTween(b, 1.0f, 1.0f);
    Step(0.5f);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_EQ(kills, 0); // killed for its fault, without callbacks
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(TweenTimelineTest, ZeroDurationCompletesOnTheFirstUpdate) {
    float value = 0.0f;
    int completes = 0;
    // A duration of zero gives no fraction to divide by, so the tween jumps to its end on the
    // first step, however short.
    FloatTween(value, 4.0f, 0.0f).OnComplete([&] { ++completes; });
    Step(0.01f);
    EXPECT_FLOAT_EQ(value, 4.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTimelineTest, VectorAndColourTweensInterpolateEachComponent) {
    glm::vec2 v2(0.0f);
    glm::vec3 v3(1.0f);
    glm::vec4 colour(1.0f, 1.0f, 1.0f, 1.0f);
    manager.To([&] { return v2; }, [&](glm::vec2 v) { v2 = v; }, glm::vec2(2.0f, -2.0f), 1.0f);
    manager.To([&] { return v3; }, [&](glm::vec3 v) { v3 = v; }, glm::vec3(3.0f), 1.0f);
    manager.To([&] { return colour; }, [&](glm::vec4 v) { colour = v; }, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f),
               1.0f);
    Step(0.5f);
    EXPECT_EQ(v2, glm::vec2(1.0f, -1.0f));
    EXPECT_EQ(v3, glm::vec3(2.0f));
    EXPECT_EQ(colour, glm::vec4(1.0f, 0.5f, 0.5f, 1.0f));
}

} // namespace
} // namespace engine::tween
