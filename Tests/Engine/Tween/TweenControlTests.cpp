#include "Tests/Engine/Tween/TweenTestSupport.h"

#include <gtest/gtest.h>

namespace engine::tween {
namespace {

using testing::CallbackCounts;

class TweenControlTest : public ::testing::Test, public testing::TweenFixture {
protected:
    float value = 0.0f;
    Tween tween;
    CallbackCounts counts;

    void SetUp() override {
        tween = FloatTween(value, 10.0f, 1.0f);
        counts.Attach(tween);
    }
};

TEST_F(TweenControlTest, PauseHoldsAndPlayResumesWithOnPlay) {
    Step(0.25f);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    tween.Play();
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_EQ(counts.play, 2);
    EXPECT_EQ(counts.start, 1);
}

TEST_F(TweenControlTest, TogglePauseFlipsThePlayingState) {
    tween.TogglePause();
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    tween.TogglePause();
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenControlTest, RestartGoesBackToTheStartAndRunsAgain) {
    Step(0.5f);
    tween.Restart();
    EXPECT_FLOAT_EQ(value, 0.0f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_EQ(counts.start, 2);
    EXPECT_EQ(counts.rewind, 0);
}

TEST_F(TweenControlTest, RestartIncludesTheDelayUnlessAskedNot) {
    tween.SetDelay(0.5f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    tween.Restart();
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    tween.Restart(false);
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 2.5f);
}

TEST_F(TweenControlTest, RewindGoesToTheStartAndPauses) {
    Step(0.5f);
    tween.Rewind();
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_EQ(counts.rewind, 1);
    EXPECT_FALSE(tween.IsPlaying());
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    tween.Play();
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_EQ(counts.start, 2);
}

TEST_F(TweenControlTest, PlayBackwardsAndForwardsTurnTheDirection) {
    Step(0.5f);
    tween.PlayBackwards();
    EXPECT_TRUE(tween.IsBackwards());
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    tween.PlayForward();
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    tween.PlayBackwards();
    Step(1.0f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_EQ(counts.rewind, 1);
    EXPECT_TRUE(tween.IsActive());
}

TEST_F(TweenControlTest, GotoJumpsAndPausesUnlessAskedToPlay) {
    tween.Goto(0.75f);
    EXPECT_FLOAT_EQ(value, 7.5f);
    Step(0.1f);
    EXPECT_FLOAT_EQ(value, 7.5f);
    tween.Goto(0.25f, true);
    EXPECT_FLOAT_EQ(value, 2.5f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenControlTest, GotoTheEndCompletes) {
    tween.Goto(5.0f);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(counts.complete, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenControlTest, CompleteWithCallbacks) {
    Step(0.25f);
    tween.Complete();
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(counts.complete, 1);
    EXPECT_EQ(counts.kill, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenControlTest, CompleteWithoutCallbacks) {
    Step(0.25f);
    tween.Complete(false);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(counts.complete, 0);
    EXPECT_EQ(counts.kill, 0);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenControlTest, KillLeavesTheValueWhereItIs) {
    Step(0.25f);
    tween.Kill();
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_EQ(counts.complete, 0);
    EXPECT_EQ(counts.kill, 1);
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 2.5f);
}

TEST_F(TweenControlTest, KillWithCompletingGoesToTheEndFirst) {
    Step(0.25f);
    tween.Kill(true);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(counts.complete, 1);
    EXPECT_EQ(counts.kill, 1);
}

TEST_F(TweenControlTest, CompletingAnEndlessLoopFinishesTheLoopUnderWay) {
    float blink = 0.0f;
    Tween loop = FloatTween(blink, 1.0f, 1.0f).SetLoops(kInfiniteLoops, LoopType::Yoyo);
    Step(1.5f);
    loop.Complete();
    EXPECT_FLOAT_EQ(blink, 0.0f); // the second (backward) loop finished
    EXPECT_FALSE(loop.IsActive());
}

TEST_F(TweenControlTest, CallsOnAKilledTweenDoNothing) {
    tween.Kill();
    tween.Play();
    tween.Restart();
    tween.Complete();
    tween.SetDelay(1.0f).SetLoops(3);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(counts.complete, 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(TweenControlTest, AStaleHandleStaysDeadWhenItsSlotIsReused) {
    tween.Kill();
    Step(0.1f); // the slot is released here
    float other = 0.0f;
    Tween fresh = FloatTween(other, 1.0f, 1.0f);
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_FALSE(tween.IsActive());
    tween.Complete();
    EXPECT_FLOAT_EQ(other, 0.0f);
}

TEST_F(TweenControlTest, ATweenMayKillItselfFromItsOwnCallback) {
    float other = 0.0f;
    int updates = 0;
    Tween self = FloatTween(other, 1.0f, 1.0f);
    self.OnUpdate([&] {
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
        if (++completes < 2)
            again.Restart();
    });
    Step(1.0f);
    EXPECT_TRUE(again.IsPlaying());
    Step(1.0f);
    EXPECT_EQ(completes, 2);
    EXPECT_FLOAT_EQ(other, 1.0f);
}

TEST_F(TweenControlTest, ACallbackMayReplaceItself) {
    int first = 0;
    int second = 0;
    tween.OnUpdate([&] {
        ++first;
        tween.OnUpdate([&] { ++second; });
    });
    Step(0.1f);
    Step(0.1f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

class ByTargetTest : public ::testing::Test, public testing::TweenFixture {
protected:
    int viewA = 0;
    int viewB = 0;
    float a1 = 0.0f;
    float a2 = 0.0f;
    float b1 = 0.0f;

    void SetUp() override {
        FloatTween(a1, 1.0f, 1.0f).SetTarget(&viewA);
        FloatTween(a2, 1.0f, 2.0f).SetTarget(&viewA);
        FloatTween(b1, 1.0f, 1.0f).SetTarget(&viewB);
    }
};

TEST_F(ByTargetTest, KillActsOnlyOnThatTarget) {
    Step(0.5f);
    EXPECT_EQ(manager.Kill(&viewA), 2);
    Step(0.25f);
    EXPECT_FLOAT_EQ(a1, 0.5f);
    EXPECT_FLOAT_EQ(a2, 0.25f);
    EXPECT_FLOAT_EQ(b1, 0.75f);
    EXPECT_FALSE(manager.IsTweening(&viewA));
    EXPECT_TRUE(manager.IsTweening(&viewB));
}

TEST_F(ByTargetTest, KillWithCompletingPutsEachAtItsEnd) {
    EXPECT_EQ(manager.Kill(&viewA, true), 2);
    EXPECT_FLOAT_EQ(a1, 1.0f);
    EXPECT_FLOAT_EQ(a2, 1.0f);
    EXPECT_FLOAT_EQ(b1, 0.0f);
}

TEST_F(ByTargetTest, CompleteWithoutCallbacks) {
    int completes = 0;
    float a3 = 0.0f;
    FloatTween(a3, 1.0f, 1.0f).SetTarget(&viewA).OnComplete([&] { ++completes; });
    EXPECT_EQ(manager.Complete(&viewA, false), 3);
    EXPECT_EQ(completes, 0);
    EXPECT_FLOAT_EQ(a3, 1.0f);
}

TEST_F(ByTargetTest, PauseAndPlayByTarget) {
    manager.Pause(&viewA);
    Step(0.5f);
    EXPECT_FLOAT_EQ(a1, 0.0f);
    EXPECT_FLOAT_EQ(b1, 0.5f);
    manager.Play(&viewA);
    Step(0.5f);
    EXPECT_FLOAT_EQ(a1, 0.5f);
}

TEST_F(ByTargetTest, RestartRewindGotoAndDirectionByTarget) {
    Step(0.5f);
    manager.Goto(&viewA, 0.8f);
    EXPECT_FLOAT_EQ(a1, 0.8f);
    EXPECT_FLOAT_EQ(a2, 0.4f);
    manager.Rewind(&viewA);
    EXPECT_FLOAT_EQ(a1, 0.0f);
    manager.Restart(&viewA);
    Step(0.5f);
    EXPECT_FLOAT_EQ(a1, 0.5f);
    manager.PlayBackwards(&viewA);
    Step(0.25f);
    EXPECT_FLOAT_EQ(a1, 0.25f);
    manager.PlayForward(&viewA);
    Step(0.25f);
    EXPECT_FLOAT_EQ(a1, 0.5f);
}

TEST_F(ByTargetTest, KillAllEndsEverything) {
    EXPECT_EQ(manager.KillAll(), 3);
    EXPECT_EQ(manager.ActiveCount(), 0);
}

} // namespace
} // namespace engine::tween
