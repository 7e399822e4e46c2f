/*
 * Checks how a sequence lays tweens, intervals, callbacks and other sequences out on one timeline
 * and plays it forwards, backwards, in loops and by jumps. A test builds the sequence, advances
 * the manager's time and compares the animated floats with what fired. The first group shares one
 * timeline built in SetUp; the other tests build their own. Building has to be finished before
 * time moves, since a started sequence takes no more items. Refused calls are counted through the
 * fixture's errors list.
 */
#include "Tests/Engine/Tween/TweenTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::tween {
namespace {

using testing::CallbackCounts;

class SequenceTest : public ::testing::Test, public testing::TweenFixture {};

// A timeline of three tweens and three callbacks:
//   x: 0 -> 10 over [0, 1]      (appended)
//   y: 0 -> 4  over [0.5, 1.5]  (inserted at 0.5)
//   z: 0 -> 2  over [0.5, 1.0]  (joined to y)
//   callbacks at 0, 0.75 and 2.0 (after an interval of 0.5)
class SequenceTimelineTest : public SequenceTest {
protected:
    float x_ = 0.0f;
    float y_ = 0.0f;
    float z_ = 0.0f;
    // Names are added as callbacks fire, so both the order and any repeat can be checked.
    std::vector<std::string> fired_;
    Sequence sequence_;
    CallbackCounts counts_;

    void SetUp() override {
        sequence_ = manager.CreateSequence();
        // The callback at 0.75 is added before the one at 0, so the firing order has to come from
        // the times and not from the order of insertion. The joined tween shares the start of the
        // one inserted before it, not the end of the timeline.
        sequence_.Append(FloatTween(x_, 10.0f, 1.0f))
            .Insert(0.5f, FloatTween(y_, 4.0f, 1.0f))
            .Join(FloatTween(z_, 2.0f, 0.5f))
            .AppendInterval(0.5f)
            .InsertCallback(0.75f, [this] { fired_.emplace_back("0.75"); })
            .InsertCallback(0.0f, [this] { fired_.emplace_back("0"); })
            .AppendCallback([this] { fired_.emplace_back("end"); });
        // A sequence that finished would otherwise be killed, and the tests that play backwards or
        // restart need it afterwards.
        sequence_.SetAutoKill(false);
        counts_.Attach(sequence_);
    }

    void ExpectValues(float ex, float ey, float ez) {
        EXPECT_NEAR(x_, ex, 1e-5f);
        EXPECT_NEAR(y_, ey, 1e-5f);
        EXPECT_NEAR(z_, ez, 1e-5f);
    }
};

TEST_F(SequenceTimelineTest, HasTheLengthOfItsLastItem) {
    // The last tween ends at 1.5 and the interval adds 0.5.
    EXPECT_FLOAT_EQ(sequence_.Duration(), 2.0f);
}

TEST_F(SequenceTimelineTest, ForwardsEachCallbackFiresOnceAtItsTime) {
    Step(0.25f);
    ExpectValues(2.5f, 0.0f, 0.0f);
    EXPECT_EQ(fired_, (std::vector<std::string>{"0"}));
    Step(0.5f); // 0.75
    // The tweens are linear here: x is 10 * 0.75, y is a quarter of the way to 4, and z is halfway
    // to 2.
    ExpectValues(7.5f, 1.0f, 1.0f);
    EXPECT_EQ(fired_, (std::vector<std::string>{"0", "0.75"}));
    Step(1.0f); // 1.75
    ExpectValues(10.0f, 4.0f, 2.0f);
    EXPECT_EQ(fired_.size(), 2u);
    // Time would reach 2.75, but the sequence stops at 2.0 and still fires the callback lying
    // exactly on its end.
    Step(1.0f); // past the end
    EXPECT_EQ(fired_, (std::vector<std::string>{"0", "0.75", "end"}));
    EXPECT_EQ(counts_.complete, 1);
    EXPECT_EQ(counts_.start, 1);
    EXPECT_TRUE(sequence_.IsComplete());
}

TEST_F(SequenceTimelineTest, BackwardsEachCallbackFiresOnceMoreInReverseOrder) {
    Step(2.0f);
    ASSERT_EQ(fired_.size(), 3u);
    // Drops the forward calls so that the list shows the backward ones alone.
    fired_.clear();
    sequence_.PlayBackwards();
    Step(0.5f); // 1.5
    ExpectValues(10.0f, 4.0f, 2.0f);
    EXPECT_EQ(fired_, (std::vector<std::string>{"end"}));
    Step(0.5f); // 1.0
    ExpectValues(10.0f, 2.0f, 2.0f);
    // At 0.6, y and z are 0.1 s into their tweens: 4 * 0.1 and 2 * 0.2 both give 0.4. The callback
    // at 0.75 has been crossed on the way.
    Step(0.4f); // 0.6
    ExpectValues(6.0f, 0.4f, 0.4f);
    EXPECT_EQ(fired_, (std::vector<std::string>{"end", "0.75"}));
    // The step is longer than the 0.6 left, so time stops at 0. Arriving there counts as a rewind,
    // and the completion count stays at the one from the forward run.
    Step(1.0f); // back at 0
    ExpectValues(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(fired_, (std::vector<std::string>{"end", "0.75", "0"}));
    EXPECT_EQ(counts_.rewind, 1);
    EXPECT_EQ(counts_.complete, 1);
    EXPECT_FALSE(sequence_.IsPlaying());
}

TEST_F(SequenceTimelineTest, OneBigStepStillFiresEveryCallbackOnceInOrder) {
    Step(5.0f);
    ExpectValues(10.0f, 4.0f, 2.0f);
    EXPECT_EQ(fired_, (std::vector<std::string>{"0", "0.75", "end"}));
}

TEST_F(SequenceTimelineTest, GotoMovesTheWholeTimelineWithItsCallbacks) {
    // A jump fires the callbacks it crosses, as playing would, and leaves the sequence paused.
    sequence_.Goto(1.0f);
    ExpectValues(10.0f, 2.0f, 2.0f);
    EXPECT_EQ(fired_, (std::vector<std::string>{"0", "0.75"}));
    EXPECT_FALSE(sequence_.IsPlaying());
    // Jumping back from 1.0 to 0.6 crosses 0.75 a second time, so that callback is listed again;
    // the one at 0 is not reached.
    sequence_.Goto(0.6f);
    ExpectValues(6.0f, 0.4f, 0.4f);
    EXPECT_EQ(fired_, (std::vector<std::string>{"0", "0.75", "0.75"}));
}

TEST_F(SequenceTimelineTest, CompleteWithoutCallbacksFiresNone) {
    // False silences both the timeline's callbacks and OnComplete, while the values still go to
    // their end.
    sequence_.Complete(false);
    ExpectValues(10.0f, 4.0f, 2.0f);
    EXPECT_TRUE(fired_.empty());
    EXPECT_EQ(counts_.complete, 0);
}

TEST_F(SequenceTimelineTest, RestartPutsEveryChildBackAndReplays) {
    Step(1.25f);
    sequence_.Restart();
    ExpectValues(0.0f, 0.0f, 0.0f);
    // Cleared after the restart, so the list shows what the replay alone fires. Landing exactly on
    // 0.75 counts as reaching that callback.
    fired_.clear();
    Step(0.75f);
    ExpectValues(7.5f, 1.0f, 1.0f);
    EXPECT_EQ(fired_, (std::vector<std::string>{"0", "0.75"}));
}

TEST_F(SequenceTimelineTest, TheChildrenAreDrivenOnlyByTheSequence) {
    // The count is 1 although three tweens were created: nested tweens are not counted separately.
    // Pausing the sequence must therefore hold all three still.
    EXPECT_EQ(manager.ActiveCount(), 1);
    sequence_.Pause();
    Step(1.0f);
    ExpectValues(0.0f, 0.0f, 0.0f);
}

TEST_F(SequenceTimelineTest, KillingTheSequenceEndsItsChildren) {
    Step(0.25f);
    sequence_.Kill();
    Step(1.0f);
    // Killing freezes the values where they are; x stays at 2.5 and is neither completed nor
    // rewound.
    ExpectValues(2.5f, 0.0f, 0.0f);
    EXPECT_EQ(counts_.kill, 1);
}

TEST_F(SequenceTest, PrependAndPrependIntervalMoveEverythingBack) {
    float a = 0.0f;
    float b = 0.0f;
    Sequence sequence = manager.CreateSequence();
    // Prepending b moves a from 0 to 0.5, and the prepended interval moves both by another 0.25.
    // The length is 0.25 + 0.5 + 1 = 1.75.
    sequence.Append(FloatTween(a, 1.0f, 1.0f)).Prepend(FloatTween(b, 1.0f, 0.5f)).PrependInterval(0.25f);
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.75f);
    Step(0.5f); // b runs over [0.25, 0.75]
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_FLOAT_EQ(a, 0.0f);
    Step(0.75f); // a runs over [0.75, 1.75]
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_FLOAT_EQ(a, 0.5f);
}

TEST_F(SequenceTest, AChildsDelayIsPartOfTheTimeline) {
    float a = 0.0f;
    float b = 0.0f;
    Sequence sequence = manager.CreateSequence();
    sequence.Insert(0.0f, FloatTween(a, 1.0f, 0.3f)).Insert(0.0f, FloatTween(b, 1.0f, 0.3f).SetDelay(0.3f));
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.6f);
    Step(0.3f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    // At 0.45, b is 0.15 into its 0.3 s run, which began after its delay.
    Step(0.15f);
    EXPECT_NEAR(b, 0.5f, 1e-5f);
}

TEST_F(SequenceTest, ConsecutiveTweensOnOneValueEachStartWhereThePreviousEnded) {
    float scale = 1.0f;
    Sequence sequence = manager.CreateSequence();
    // The second tween has to read its start value when it is reached. Taken while building, the
    // start would be 1.0, equal to its target, and the value could not pass through 1.1.
    sequence.Append(FloatTween(scale, 1.2f, 0.3f)).Append(FloatTween(scale, 1.0f, 0.6f));
    sequence.SetAutoKill(false);
    Step(0.3f);
    EXPECT_FLOAT_EQ(scale, 1.2f);
    Step(0.3f);
    EXPECT_NEAR(scale, 1.1f, 1e-5f);
    sequence.PlayBackwards();
    // Running back from 0.6 by 0.45 leaves 0.15, halfway through the first tween between its own
    // start 1.0 and 1.2.
    Step(0.45f); // 0.15, inside the first tween again
    EXPECT_NEAR(scale, 1.1f, 1e-5f);
}

TEST_F(SequenceTest, ChildCallbacksFireWhenTheSequencePassesThem) {
    float a = 0.0f;
    CallbackCounts child;
    Tween tween = FloatTween(a, 1.0f, 0.5f);
    child.Attach(tween);
    Sequence sequence = manager.CreateSequence();
    // The tween occupies 0.5 to 1.0, so the three steps land before it at 0.25, inside it at 0.75
    // and past it at 1.25.
    sequence.AppendInterval(0.5f).Append(tween).SetAutoKill(false);
    Step(0.25f);
    EXPECT_EQ(child.start, 0);
    Step(0.5f);
    EXPECT_EQ(child.start, 1);
    Step(0.5f);
    EXPECT_EQ(child.complete, 1);
    sequence.PlayBackwards();
    Step(2.0f);
    EXPECT_EQ(child.rewind, 1);
    // Crossing the child's end backwards does not count as another completion.
    EXPECT_EQ(child.complete, 1);
}

TEST_F(SequenceTest, AChildsLoopsArePartOfItsLengthInTheSequence) {
    float a = 0.0f;
    float b = 0.0f;
    Sequence sequence = manager.CreateSequence();
    // Two yoyo loops of 0.5 take one second, so b starts at 1.0. At 0.75 the first tween is
    // halfway back, and at 1.25 it rests at 0 while b is halfway.
    sequence.Append(FloatTween(a, 1.0f, 0.5f).SetLoops(2, LoopType::Yoyo)).Append(FloatTween(b, 1.0f, 0.5f));
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.5f);
    Step(0.75f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(SequenceTest, NestedSequencesRunInsideTheirParent) {
    float a = 0.0f;
    float b = 0.0f;
    int innerCallback = 0;
    Sequence inner = manager.CreateSequence();
    inner.Append(FloatTween(b, 1.0f, 1.0f)).InsertCallback(0.5f, [&] { ++innerCallback; });
    Sequence outer = manager.CreateSequence();
    outer.Append(FloatTween(a, 1.0f, 1.0f)).Append(inner);
    EXPECT_FLOAT_EQ(outer.Duration(), 2.0f);
    // The inner sequence starts at 1.0, so its time is 0.25 and its callback, at 0.5 inside it, is
    // due at 1.5 of the outer one.
    Step(1.25f);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.25f);
    EXPECT_EQ(innerCallback, 0);
    Step(0.5f);
    EXPECT_EQ(innerCallback, 1);
    Step(1.0f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_EQ(innerCallback, 1);
    EXPECT_FALSE(outer.IsActive());
}

TEST_F(SequenceTest, ItsOwnTimeScaleSpeedsUpEveryChild) {
    // Two steps at 0 and 0.5 s with a time scale of 2: the second starts
    // 0.25 s after the first and the completion comes once, at the end.
    float a = 0.0f;
    float b = 0.0f;
    int completes = 0;
    Sequence sequence = manager.CreateSequence();
    sequence.Insert(0.0f, FloatTween(a, 1.0f, 1.0f)).Insert(0.5f, FloatTween(b, 1.0f, 1.0f));
    sequence.SetTimeScale(2.0f).OnComplete([&] { ++completes; });
    // A quarter second counts double, so the timeline is at 0.5, where b is just starting. The
    // third such step reaches the end at 1.5.
    Step(0.25f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    Step(0.25f);
    EXPECT_EQ(completes, 1);
    Step(0.25f);
    EXPECT_EQ(completes, 1);
}

TEST_F(SequenceTest, RestartLoopsReplayTheCallbacksEachLoop) {
    float a = 0.0f;
    int atStart = 0;
    int steps = 0;
    Sequence sequence = manager.CreateSequence();
    sequence.Append(FloatTween(a, 1.0f, 1.0f)).InsertCallback(0.0f, [&] { ++atStart; });
    sequence.SetLoops(3).OnStepComplete([&] { ++steps; });
    for (int i = 0; i < 5; ++i)
        Step(0.5f); // 2.5
    EXPECT_FLOAT_EQ(a, 0.5f);
    // Loops begin at 0, 1 and 2, giving three calls, but just two of them have ended by 2.5.
    EXPECT_EQ(atStart, 3);
    EXPECT_EQ(steps, 2);
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackAndForth) {
    float a = 0.0f;
    int mid = 0;
    Sequence sequence = manager.CreateSequence();
    sequence.Append(FloatTween(a, 1.0f, 1.0f)).InsertCallback(0.5f, [&] { ++mid; });
    sequence.SetLoops(2, LoopType::Yoyo);
    Step(0.75f);
    // The callback at 0.5 is crossed going forward in the first loop and again at 1.5 on the way
    // back, so it has not been repeated yet at 1.25.
    EXPECT_EQ(mid, 1);
    Step(0.5f); // 1.25: back at 0.75
    EXPECT_FLOAT_EQ(a, 0.75f);
    Step(0.5f); // 1.75: back at 0.25
    EXPECT_EQ(mid, 2);
    EXPECT_FLOAT_EQ(a, 0.25f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(a, 0.0f);
    EXPECT_FALSE(sequence.IsActive());
}

class SequenceLoopRoundingTest : public ::testing::TestWithParam<LoopType>, public testing::TweenFixture {};

INSTANTIATE_TEST_SUITE_P(LoopTypes, SequenceLoopRoundingTest,
                         ::testing::Values(LoopType::Restart, LoopType::Yoyo));

// Frame deltas that do not divide the loop length: every boundary is still
// counted once and the loops all run.
TEST_P(SequenceLoopRoundingTest, CountsEachLoopOnceWithUnevenFrames) {
    float a = 0.0f;
    int atZero = 0;
    int steps = 0;
    int completes = 0;
    Sequence sequence = manager.CreateSequence();
    // In float neither 0.1 nor 1/60 is exact, so the summed time can land slightly before or after
    // a loop boundary. A boundary must then be neither skipped nor counted twice. 200 frames make
    // about 3.33 s, enough for 30 loops of 0.1 s.
    sequence.Append(FloatTween(a, 1.0f, 0.1f)).InsertCallback(0.0f, [&] { ++atZero; });
    sequence.SetLoops(30, GetParam()).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
    for (int frame = 0; frame < 200; ++frame)
        Step(1.0f / 60.0f);
    EXPECT_EQ(steps, 30);
    EXPECT_EQ(completes, 1);
    // A restart loop passes time 0 at the start of each loop; yoyo loops at
    // the very start and then at the end of each backward loop.
    EXPECT_EQ(atZero, GetParam() == LoopType::Restart ? 30 : 16);
}

TEST_F(SequenceTest, AStartDelayIsWaitedOnceNotBeforeEveryLoop) {
    float a = 0.0f;
    Sequence sequence = manager.CreateSequence();
    sequence.Append(FloatTween(a, 1.0f, 1.0f)).SetLoops(kInfiniteLoops).SetDelay(0.4f);
    Step(0.4f);
    EXPECT_FLOAT_EQ(a, 0.0f);
    // The delay is used up, so 1.5 s is one full loop and half of the next. If the delay came back
    // before the second loop, a would be at 0.1 instead.
    Step(1.5f);
    EXPECT_NEAR(a, 0.5f, 1e-5f);
}

TEST_F(SequenceTest, AnUnscaledPausedSequenceRunsAtTimeScaleZeroWhenRestarted) {
    // A window's open sequence: background fade over 0.3 s and panel scale
    // from 0.6 over 0.5 s, on unscaled time, built paused and reused.
    float background = 0.0f;
    float panel = 1.0f;
    int opened = 0;
    Sequence open = manager.CreateSequence();
    open.Insert(0.0f, FloatTween(background, 1.0f, 0.3f).From(0.0f))
        .Insert(0.0f, FloatTween(panel, 1.0f, 0.5f).From(0.6f).SetEase(Ease::OutElastic));
    open.SetUpdate(UpdateType::Unscaled).SetAutoKill(false).OnStart([&] { ++opened; });
    open.Pause();
    // From() applies its value while building, before any update has run.
    EXPECT_FLOAT_EQ(panel, 0.6f);
    // The first delta is scaled time, here zero, and the second unscaled. The sequence is paused,
    // so the unscaled half second moves nothing.
    manager.Update(0.0f, 0.5f);
    EXPECT_FLOAT_EQ(background, 0.0f);
    open.Restart();
    manager.Update(0.0f, 0.3f);
    EXPECT_FLOAT_EQ(background, 1.0f);
    EXPECT_EQ(opened, 1);
    manager.Update(0.0f, 0.2f);
    EXPECT_FLOAT_EQ(panel, 1.0f);
    EXPECT_TRUE(open.IsComplete());
    // Restarting puts the values back to those given by From() and also resumes play. OnStart
    // fires again in the new run, hence the second count.
    open.Restart();
    EXPECT_FLOAT_EQ(panel, 0.6f);
    EXPECT_FLOAT_EQ(background, 0.0f);
    manager.Update(0.0f, 0.1f);
    EXPECT_EQ(opened, 2);
}

TEST_F(SequenceTest, CompletedAtOnceAfterBuildingLeavesTheEndPose) {
    float panel = 1.0f;
    float background = 1.0f;
    float rootAlpha = 1.0f;
    Sequence close = manager.CreateSequence();
    close.Insert(0.0f, FloatTween(background, 0.0f, 0.3f).From(1.0f).SetDelay(0.3f))
        .Insert(0.0f, FloatTween(panel, 0.0f, 0.5f).SetEase(Ease::InBack));
    close.SetAutoKill(false).OnComplete([&] { rootAlpha = 0.0f; });
    // Without an argument Complete also calls OnComplete, unlike Complete(false), so rootAlpha
    // drops to 0 although no time has passed.
    close.Complete();
    EXPECT_FLOAT_EQ(panel, 0.0f);
    EXPECT_FLOAT_EQ(background, 0.0f);
    EXPECT_FLOAT_EQ(rootAlpha, 0.0f);
    close.Restart();
    EXPECT_FLOAT_EQ(panel, 1.0f);
    EXPECT_FLOAT_EQ(background, 1.0f);
    // rootAlpha is set by the callback and not by a tween, so a restart does not bring it back and
    // the test resets it by hand.
    rootAlpha = 1.0f;
    // The background waits 0.3 and then fades for 0.3, so at 0.45 it is halfway. It is the last
    // item, so completion comes at 0.6.
    Step(0.45f);
    EXPECT_FLOAT_EQ(background, 0.5f);
    EXPECT_FLOAT_EQ(rootAlpha, 1.0f);
    Step(0.15f);
    EXPECT_FLOAT_EQ(background, 0.0f);
    EXPECT_FLOAT_EQ(rootAlpha, 0.0f);
}

TEST_F(SequenceTest, AddingAfterTheStartIsRefused) {
    float a = 0.0f;
    float b = 0.0f;
    Sequence sequence = manager.CreateSequence();
    sequence.Append(FloatTween(a, 1.0f, 1.0f));
    Step(0.1f);
    Tween late = FloatTween(b, 1.0f, 1.0f);
    // The refusal is reported as an error and leaves the tween on its own, so the manager goes on
    // driving it: b reaches 0.5 after half a second.
    sequence.Append(late);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_FALSE(late.IsNested());
    Step(0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(SequenceTest, AStartedTweenOrOneAlreadyNestedIsRefused) {
    float a = 0.0f;
    Tween running = FloatTween(a, 1.0f, 1.0f);
    Step(0.1f);
    Sequence first = manager.CreateSequence();
    // This tween has already run for 0.1 s, so it can no longer be placed on a timeline.
    first.Append(running);
    EXPECT_EQ(errors.size(), 1u);
    Tween fresh = FloatTween(a, 1.0f, 1.0f);
    first.Append(fresh);
    Sequence second = manager.CreateSequence();
    second.Append(fresh);
    EXPECT_EQ(errors.size(), 2u);
    // A sequence inside itself would have no end to its nesting.
    second.Append(second);
    EXPECT_EQ(errors.size(), 3u);
}

TEST_F(SequenceTest, ControllingANestedTweenIsRefused) {
    float a = 0.0f;
    Tween child = FloatTween(a, 1.0f, 1.0f);
    Sequence sequence = manager.CreateSequence();
    sequence.Append(child);
    // Both calls report an error and change nothing; the child's state belongs to its sequence for
    // as long as it is nested.
    child.Kill();
    child.Pause();
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_TRUE(child.IsActive());
    EXPECT_TRUE(child.IsNested());
}

TEST_F(SequenceTest, EndlessLoopsInsideASequencePlayOnce) {
    float a = 0.0f;
    Sequence sequence = manager.CreateSequence();
    // An endless child would give the timeline no length, so it is reported and cut to a single
    // run of one second.
    sequence.Append(FloatTween(a, 1.0f, 1.0f).SetLoops(kInfiniteLoops));
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(SequenceTest, AnEmptySequenceWithACallbackCompletesOnItsFirstUpdate) {
    int calls = 0;
    Sequence sequence = manager.CreateSequence();
    sequence.AppendCallback([&] { ++calls; });
    // The timeline has length 0, so any step passes both the callback and the end, and the
    // finished sequence is killed.
    Step(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, ACallbackThatKillsItsSequenceStopsTheWalk) {
    float a = 0.0f;
    int later = 0;
    Sequence sequence = manager.CreateSequence();
    // The kill happens while one step is still walking over the callbacks. The walk has to notice
    // it and stop before the one at 0.2, although the step reaches well past it.
    sequence.InsertCallback(0.1f, [&] { sequence.Kill(); })
        .InsertCallback(0.2f, [&] { ++later; })
        .Append(FloatTween(a, 1.0f, 1.0f));
    Step(1.0f);
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(sequence.IsActive());
}

} // namespace
} // namespace engine::tween
