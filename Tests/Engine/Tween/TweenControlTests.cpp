/*
 * Drives one tween through its handle, then groups of tweens through the manager by their target,
 * and checks values, play state and callback counts after each stage. The main tween runs from 0
 * to 10 in 1 s, so a quarter second is worth 2.5. Jumps such as Goto, Rewind, Restart and Complete
 * write the value at once, and so are checked without a step in between. Callbacks are attached
 * before time first moves, so that the first start is counted too.
 */
#include "Tests/Engine/Tween/TweenTestSupport.h"

#include <gtest/gtest.h>

namespace engine::tween {
namespace {

using testing::CallbackCounts;

class TweenControlTest : public ::testing::Test, public testing::TweenFixture {
protected:
    float value_ = 0.0f;
    Tween tween_;
    CallbackCounts counts_;

    void SetUp() override {
        tween_ = FloatTween(value_, 10.0f, 1.0f);
        counts_.Attach(tween_);
    }
};

TEST_F(TweenControlTest, PauseHoldsAndPlayResumesWithOnPlay) {
    Step(0.25f);
    tween_.Pause();
    EXPECT_FALSE(tween_.IsPlaying());
    // Time that passes during a pause is lost and not made up later: after resuming, 0.25 s takes
    // the value from 2.5 to 5.
    Step(0.5f);
    EXPECT_FLOAT_EQ(value_, 2.5f);
    tween_.Play();
    Step(0.25f);
    EXPECT_FLOAT_EQ(value_, 5.0f);
    // One play for the first start and one for resuming. The start count stays at 1 because a
    // pause does not put the tween back at its beginning.
    EXPECT_EQ(counts_.play, 2);
    EXPECT_EQ(counts_.start, 1);
}

TEST_F(TweenControlTest, TogglePauseFlipsThePlayingState) {
    // Toggled before the first step, so the tween must not even begin.
    tween_.TogglePause();
    Step(0.5f);
    EXPECT_FLOAT_EQ(value_, 0.0f);
    tween_.TogglePause();
    Step(0.5f);
    EXPECT_FLOAT_EQ(value_, 5.0f);
}

TEST_F(TweenControlTest, RestartGoesBackToTheStartAndRunsAgain) {
    Step(0.5f);
    tween_.Restart();
    EXPECT_FLOAT_EQ(value_, 0.0f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(value_, 2.5f);
    // A restart counts as a new start, but its way back to the beginning does not count as a
    // rewind.
    EXPECT_EQ(counts_.start, 2);
    EXPECT_EQ(counts_.rewind, 0);
}

TEST_F(TweenControlTest, RestartIncludesTheDelayUnlessAskedNot) {
    tween_.SetDelay(0.5f);
    // 0.5 s goes to the delay and the other 0.5 s to running, hence 5.
    Step(1.0f);
    EXPECT_FLOAT_EQ(value_, 5.0f);
    tween_.Restart();
    // Still inside the delay, which the plain restart brought back. After Restart(false) the same
    // 0.25 s moves the value to 2.5.
    Step(0.25f);
    EXPECT_FLOAT_EQ(value_, 0.0f);
    tween_.Restart(false);
    Step(0.25f);
    EXPECT_FLOAT_EQ(value_, 2.5f);
}

TEST_F(TweenControlTest, RewindGoesToTheStartAndPauses) {
    Step(0.5f);
    tween_.Rewind();
    EXPECT_FLOAT_EQ(value_, 0.0f);
    EXPECT_EQ(counts_.rewind, 1);
    EXPECT_FALSE(tween_.IsPlaying());
    Step(0.5f);
    EXPECT_FLOAT_EQ(value_, 0.0f);
    tween_.Play();
    Step(0.5f);
    EXPECT_FLOAT_EQ(value_, 5.0f);
    // The tween starts again after a rewind, whereas resuming from a pause does not count as a
    // start.
    EXPECT_EQ(counts_.start, 2);
}

TEST_F(TweenControlTest, PlayBackwardsAndForwardsTurnTheDirection) {
    Step(0.5f);
    tween_.PlayBackwards();
    EXPECT_TRUE(tween_.IsBackwards());
    Step(0.25f);
    EXPECT_FLOAT_EQ(value_, 2.5f);
    tween_.PlayForward();
    Step(0.25f);
    EXPECT_FLOAT_EQ(value_, 5.0f);
    tween_.PlayBackwards();
    // Half a second more than is needed to get back: the value stops at 0 and the rewind is
    // reported once.
    Step(1.0f);
    EXPECT_FLOAT_EQ(value_, 0.0f);
    EXPECT_EQ(counts_.rewind, 1);
    // Arriving at the start leaves the tween alive, so it can still be played forward; arriving at
    // the end kills it.
    EXPECT_TRUE(tween_.IsActive());
}

TEST_F(TweenControlTest, GotoJumpsAndPausesUnlessAskedToPlay) {
    tween_.Goto(0.75f);
    EXPECT_FLOAT_EQ(value_, 7.5f);
    Step(0.1f);
    EXPECT_FLOAT_EQ(value_, 7.5f);
    tween_.Goto(0.25f, true);
    EXPECT_FLOAT_EQ(value_, 2.5f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(value_, 5.0f);
}

TEST_F(TweenControlTest, GotoTheEndCompletes) {
    // 5 s lies beyond the 1 s duration, so the position is held to the end and counts as
    // completion, with the automatic kill that follows.
    tween_.Goto(5.0f);
    EXPECT_FLOAT_EQ(value_, 10.0f);
    EXPECT_EQ(counts_.complete, 1);
    EXPECT_FALSE(tween_.IsActive());
}

TEST_F(TweenControlTest, CompleteWithCallbacks) {
    Step(0.25f);
    tween_.Complete();
    EXPECT_FLOAT_EQ(value_, 10.0f);
    EXPECT_EQ(counts_.complete, 1);
    EXPECT_EQ(counts_.kill, 1);
    EXPECT_FALSE(tween_.IsActive());
}

TEST_F(TweenControlTest, CompleteWithoutCallbacks) {
    Step(0.25f);
    tween_.Complete(false);
    EXPECT_FLOAT_EQ(value_, 10.0f);
    EXPECT_EQ(counts_.complete, 0);
    // Passing false silences the kill callback as well as the completion, though the tween still
    // ends.
    EXPECT_EQ(counts_.kill, 0);
    EXPECT_FALSE(tween_.IsActive());
}

TEST_F(TweenControlTest, KillLeavesTheValueWhereItIs) {
    Step(0.25f);
    tween_.Kill();
    EXPECT_FLOAT_EQ(value_, 2.5f);
    EXPECT_EQ(counts_.complete, 0);
    EXPECT_EQ(counts_.kill, 1);
    Step(0.5f);
    EXPECT_FLOAT_EQ(value_, 2.5f);
}

TEST_F(TweenControlTest, KillWithCompletingGoesToTheEndFirst) {
    Step(0.25f);
    tween_.Kill(true);
    EXPECT_FLOAT_EQ(value_, 10.0f);
    EXPECT_EQ(counts_.complete, 1);
    EXPECT_EQ(counts_.kill, 1);
}

TEST_F(TweenControlTest, CompletingAnEndlessLoopFinishesTheLoopUnderWay) {
    float blink = 0.0f;
    Tween loop = FloatTween(blink, 1.0f, 1.0f).SetLoops(kInfiniteLoops, LoopType::Yoyo);
    Step(1.5f);
    // An endless tween has no last loop to jump to. At 1.5 s it is half way through loop two,
    // which runs from 1 back to 0.
    loop.Complete();
    EXPECT_FLOAT_EQ(blink, 0.0f); // the second (backward) loop finished
    EXPECT_FALSE(loop.IsActive());
}

TEST_F(TweenControlTest, CallsOnAKilledTweenDoNothing) {
    tween_.Kill();
    tween_.Play();
    tween_.Restart();
    tween_.Complete();
    // The setters can still be chained on a dead handle. The empty error list shows that such
    // calls are ignored quietly and not reported as misuse.
    tween_.SetDelay(1.0f).SetLoops(3);
    EXPECT_FALSE(tween_.IsActive());
    EXPECT_EQ(counts_.complete, 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(TweenControlTest, AStaleHandleStaysDeadWhenItsSlotIsReused) {
    tween_.Kill();
    Step(0.1f); // the slot is released here
    float other = 0.0f;
    // The new tween may be given the slot that tween_ still refers to. If the old handle matched
    // it, the Complete below would put `other` at 1.
    Tween fresh = FloatTween(other, 1.0f, 1.0f);
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_FALSE(tween_.IsActive());
    tween_.Complete();
    EXPECT_FLOAT_EQ(other, 0.0f);
}

TEST_F(TweenControlTest, ATweenMayKillItselfFromItsOwnCallback) {
    float other = 0.0f;
    int updates = 0;
    Tween self = FloatTween(other, 1.0f, 1.0f);
    self.OnUpdate([&] {
        // The tween ends in the middle of its own update, so the manager must cope with that and
        // make no second call on the next step.
        ++updates;
        self.Kill();
    });
    Step(0.25f);
    Step(0.25f);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(self.IsActive());
}

TEST_F(TweenControlTest, RestartFromOnCompleteRunsAgain) {
    float other = 0.0f;
    int completes = 0;
    Tween again = FloatTween(other, 1.0f, 1.0f).SetAutoKill(false);
    again.OnComplete([&] {
        // Restarts after the first completion only; without the count the tween would run for
        // ever.
        if (++completes < 2)
            again.Restart();
    });
    Step(1.0f);
    // The restart made during completion has to outlast the rest of that step.
    EXPECT_TRUE(again.IsPlaying());
    Step(1.0f);
    EXPECT_EQ(completes, 2);
    EXPECT_FLOAT_EQ(other, 1.0f);
}

TEST_F(TweenControlTest, ACallbackMayReplaceItself) {
    int first = 0;
    int second = 0;
    tween_.OnUpdate([&] {
        ++first;
        // Replaces the callable that is being run at this moment, so the tween has to keep the old
        // one alive until it returns. The new one takes over from the next step.
        tween_.OnUpdate([&] { ++second; });
    });
    Step(0.1f);
    Step(0.1f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

class ByTargetTest : public ::testing::Test, public testing::TweenFixture {
protected:
    // Just the addresses of these two are used, as keys to group the tweens.
    int viewA_ = 0;
    int viewB_ = 0;
    float a1_ = 0.0f;
    float a2_ = 0.0f;
    float b1_ = 0.0f;

    void SetUp() override {
        FloatTween(a1_, 1.0f, 1.0f).SetTarget(&viewA_);
        // Twice as long as the others, so at any shared time a2_ has gone half as far as a1_.
        FloatTween(a2_, 1.0f, 2.0f).SetTarget(&viewA_);
        FloatTween(b1_, 1.0f, 1.0f).SetTarget(&viewB_);
    }
};

TEST_F(ByTargetTest, KillActsOnlyOnThatTarget) {
    Step(0.5f);
    EXPECT_EQ(manager.Kill(&viewA_), 2);
    Step(0.25f);
    // Killed at 0.5 s, a1_ stays at 0.5 and a2_ at 0.5 / 2 = 0.25, while b1_ runs on to 0.75.
    EXPECT_FLOAT_EQ(a1_, 0.5f);
    EXPECT_FLOAT_EQ(a2_, 0.25f);
    EXPECT_FLOAT_EQ(b1_, 0.75f);
    EXPECT_FALSE(manager.IsTweening(&viewA_));
    EXPECT_TRUE(manager.IsTweening(&viewB_));
}

TEST_F(ByTargetTest, KillWithCompletingPutsEachAtItsEnd) {
    EXPECT_EQ(manager.Kill(&viewA_, true), 2);
    EXPECT_FLOAT_EQ(a1_, 1.0f);
    EXPECT_FLOAT_EQ(a2_, 1.0f);
    EXPECT_FLOAT_EQ(b1_, 0.0f);
}

TEST_F(ByTargetTest, CompleteWithoutCallbacks) {
    int completes = 0;
    float a3 = 0.0f;
    FloatTween(a3, 1.0f, 1.0f).SetTarget(&viewA_).OnComplete([&] { ++completes; });
    // Two tweens from SetUp and the one above. The count covers tweens acted on, whether or not
    // their callbacks ran.
    EXPECT_EQ(manager.Complete(&viewA_, false), 3);
    EXPECT_EQ(completes, 0);
    EXPECT_FLOAT_EQ(a3, 1.0f);
}

TEST_F(ByTargetTest, PauseAndPlayByTarget) {
    manager.Pause(&viewA_);
    Step(0.5f);
    EXPECT_FLOAT_EQ(a1_, 0.0f);
    EXPECT_FLOAT_EQ(b1_, 0.5f);
    manager.Play(&viewA_);
    Step(0.5f);
    EXPECT_FLOAT_EQ(a1_, 0.5f);
}

TEST_F(ByTargetTest, RestartRewindGotoAndDirectionByTarget) {
    Step(0.5f);
    // One time in seconds for the whole group, not a share of each duration: 0.8 of 1 s gives 0.8,
    // and 0.8 of 2 s gives 0.4.
    manager.Goto(&viewA_, 0.8f);
    EXPECT_FLOAT_EQ(a1_, 0.8f);
    EXPECT_FLOAT_EQ(a2_, 0.4f);
    manager.Rewind(&viewA_);
    EXPECT_FLOAT_EQ(a1_, 0.0f);
    // Goto and Rewind both leave the tweens paused; Restart sets them running again.
    manager.Restart(&viewA_);
    Step(0.5f);
    EXPECT_FLOAT_EQ(a1_, 0.5f);
    manager.PlayBackwards(&viewA_);
    Step(0.25f);
    EXPECT_FLOAT_EQ(a1_, 0.25f);
    manager.PlayForward(&viewA_);
    Step(0.25f);
    EXPECT_FLOAT_EQ(a1_, 0.5f);
}

TEST_F(ByTargetTest, KillAllEndsEverything) {
    EXPECT_EQ(manager.KillAll(), 3);
    // The count falls to zero at once, without waiting for a step to release the slots.
    EXPECT_EQ(manager.ActiveCount(), 0);
}

} // namespace
} // namespace engine::tween
