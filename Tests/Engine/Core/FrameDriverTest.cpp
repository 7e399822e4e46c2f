/*
 * Steps a Runtime frame by frame and checks its clocks, the order of work within a frame, delayed
 * calls and the run loop. Callbacks write to a shared journal, whose contents show what ran and in
 * which order, and a recording sink holds the logged messages. Tickers and delayed calls are tied
 * either to a scoped handle, which removes them as it goes out of scope, or to an owner object.
 */
#include "Engine/Core/Runtime.h"
#include "Tests/Engine/Core/Recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::Recorder;

class FrameDriverTest : public ::testing::Test {
protected:
    FrameDriverTest() { runtime_.log().AddSink(sink_); }

    // Declared before runtime_ and so destroyed after it: recorders hold its address and may still
    // write as the runtime tears them down.
    std::vector<std::string> journal_;
    std::shared_ptr<RecordingLogSink> sink_ = std::make_shared<RecordingLogSink>();
    Runtime runtime_;
};

TEST_F(FrameDriverTest, ClocksAdvancePerFrame) {
    Time& time = runtime_.time();
    time.SetTimeScale(0.5f);
    time.SetMaximumDeltaTime(0.1f);
    runtime_.Step(0.05f);
    runtime_.Step(2.0f);  // a hitch: capped for the scaled delta only
    runtime_.Step(-1.0f); // a negative delta counts as 0
    EXPECT_EQ(time.frameCount(), 3);
    EXPECT_FLOAT_EQ(time.unscaledDeltaTime(), 0.0f);
    // 0.05 + 2.0 + 0: the cap on long frames does not touch the unscaled clocks.
    EXPECT_NEAR(time.unscaledTime(), 2.05, 1e-6);
    EXPECT_NEAR(time.realtimeSinceStartup(), 2.05, 1e-6);
    // 0.05 * 0.5 = 0.025, then the 2 s frame is cut to 0.1 before scaling and adds 0.05.
    EXPECT_NEAR(time.time(), 0.025 + 0.05, 1e-6);
}

TEST_F(FrameDriverTest, RefusesValuesItCannotKeep) {
    Time& time = runtime_.time();
    EXPECT_FALSE(time.SetFixedDeltaTime(0.0f));
    EXPECT_FALSE(time.SetFixedDeltaTime(-0.02f));
    // A refused value leaves the earlier one in place.
    EXPECT_FLOAT_EQ(time.fixedDeltaTime(), Time::kDefaultFixedDeltaTime);
    EXPECT_TRUE(time.SetFixedDeltaTime(0.01f));
    EXPECT_FLOAT_EQ(time.fixedDeltaTime(), 0.01f);
    EXPECT_FALSE(time.SetTimeScale(-1.0f));
    // Zero is a valid scale, a stopped game clock, while a zero fixed step or maximum delta is
    // refused.
    EXPECT_TRUE(time.SetTimeScale(0.0f));
    EXPECT_FALSE(time.SetMaximumDeltaTime(0.0f));
    time.SetTargetFrameRate(60);
    EXPECT_EQ(time.targetFrameRate(), 60);
}

TEST_F(FrameDriverTest, HooksRunAtTheirPointsOfTheFrame) {
    auto& object = runtime_.CreateGameObject("Object");
    auto& recorder = object.AddComponent<Recorder>(&journal_, "rec");
    // Uses up the recorder's first frame, so that the journal below holds no Awake, OnEnable or
    // Start.
    runtime_.Step(0.1f);
    journal_.clear();
    ScopedConnection input = runtime_.AddTicker(FramePhase::Input, [&] { journal_.push_back("input"); });
    ScopedConnection tweens = runtime_.AddTicker(FramePhase::Tweens, [&] { journal_.push_back("tweens"); });
    ScopedConnection after =
        runtime_.AddTicker(FramePhase::AfterLateUpdate, [&] { journal_.push_back("after"); });
    ScopedConnection end = runtime_.AddTicker(FramePhase::EndOfFrame, [&] { journal_.push_back("end"); });
    // A delay of 0 does not run inside Invoke but in the next frame, between Update and the
    // tweens.
    ScopedConnection delayed = runtime_.Invoke(0.0f, [&] { journal_.push_back("delayed"); });
    // Asked for in LateUpdate but carried out later: "after" still comes before OnDisable, and the
    // object is gone by the end-of-frame tickers.
    recorder.onLateUpdate = [&](Recorder&) { runtime_.Destroy(object); };
    recorder.onDestroy = [&](Recorder&) { journal_.push_back("destroyed"); };
    runtime_.Step(0.1f);
    EXPECT_THAT(journal_, ElementsAre("input", "rec.Update", "delayed", "tweens", "rec.LateUpdate", "after",
                                      "rec.OnDisable", "rec.OnDestroy", "destroyed", "end"));
}

TEST_F(FrameDriverTest, ScopedTickerStopsWhenItsHandleGoes) {
    int ticks = 0;
    {
        ScopedConnection tick = runtime_.AddTicker(FramePhase::Tweens, [&] { ++ticks; });
        runtime_.Step(0.1f);
    }
    // The block has ended and its handle with it, so this frame adds no tick.
    runtime_.Step(0.1f);
    EXPECT_EQ(ticks, 1);
}

TEST_F(FrameDriverTest, ThrowingHookIsLoggedAndOthersStillRun) {
    int ticks = 0;
    ScopedConnection bad =
        runtime_.AddTicker(FramePhase::Tweens, [] { throw std::runtime_error("tangled"); });
    ScopedConnection good = runtime_.AddTicker(FramePhase::Tweens, [&] { ++ticks; });
    runtime_.Step(0.1f);
    // The throw ends only its own callback: Step returns normally and the other ticker of the same
    // phase has run.
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(sink_->Contains("tangled", LogLevel::Error));
}

TEST_F(FrameDriverTest, DelayedCallsOnScaledAndUnscaledClocks) {
    runtime_.time().SetTimeScale(0.0f);
    Connection scaled =
        runtime_.Invoke(runtime_.CreateGameObject("Owner"), 0.15f, [&] { journal_.push_back("scaled"); });
    Connection unscaled = runtime_.Invoke(
        runtime_.CreateGameObject("Owner2"), 0.15f, [&] { journal_.push_back("unscaled"); },
        TimeKind::Unscaled);
    ScopedConnection canceled = runtime_.Invoke(0.1f, [&] { journal_.push_back("canceled"); });
    canceled.Disconnect();
    for (int i = 0; i < 3; ++i)
        runtime_.Step(0.1f);
    // Three frames make 0.3 s of unscaled time, past the 0.15 s delay, while the scaled clock has
    // not moved at all.
    EXPECT_THAT(journal_, ElementsAre("unscaled"));
    EXPECT_TRUE(scaled.IsConnected());
    // A call that has fired drops its connection; the one still waiting keeps it.
    EXPECT_FALSE(unscaled.IsConnected());
    runtime_.time().SetTimeScale(1.0f);
    runtime_.Step(0.1f);
    runtime_.Step(0.1f);
    // Two frames at scale 1 add 0.2 s, enough for the 0.15 s that the scaled call was still
    // waiting for.
    EXPECT_THAT(journal_, ElementsAre("unscaled", "scaled"));
}

TEST_F(FrameDriverTest, CancelInvokesDropsTheOwnersCalls) {
    auto& owner = runtime_.CreateGameObject("Owner");
    runtime_.Invoke(owner, 0.1f, [&] { journal_.push_back("a"); });
    runtime_.Invoke(owner, 0.2f, [&] { journal_.push_back("b"); });
    EXPECT_TRUE(runtime_.IsInvoking(owner));
    // Returns how many calls were dropped.
    EXPECT_EQ(runtime_.CancelInvokes(owner), 2);
    EXPECT_FALSE(runtime_.IsInvoking(owner));
    runtime_.Step(0.5f);
    EXPECT_TRUE(journal_.empty());
}

TEST_F(FrameDriverTest, OwnerBoundRegistrationNeedsALiveOwner) {
    Recorder unattached; // never registered with an engine
    Connection call = runtime_.Invoke(unattached, 0.0f, [&] { journal_.push_back("called"); });
    Connection tick =
        runtime_.AddTicker(FramePhase::Tweens, unattached, [&] { journal_.push_back("ticked"); });
    runtime_.Step(0.1f);
    // The refusal shows in the connection, which comes back without a callback behind it, and in a
    // logged warning; nothing is thrown.
    EXPECT_FALSE(call.IsConnected());
    EXPECT_FALSE(tick.IsConnected());
    EXPECT_TRUE(journal_.empty());
    EXPECT_TRUE(sink_->Contains("not a live object", LogLevel::Warning));
}

TEST_F(FrameDriverTest, NestedStepIsRefused) {
    ScopedConnection nested = runtime_.AddTicker(FramePhase::Tweens, [&] { runtime_.Step(0.1f); });
    runtime_.Step(0.1f);
    // Only the outer frame counts; the inner Step logs an error and returns without advancing the
    // clock.
    EXPECT_EQ(runtime_.time().frameCount(), 1);
    EXPECT_TRUE(sink_->Contains("Step called inside a frame", LogLevel::Error));
}

TEST_F(FrameDriverTest, RunLoopStopsAtItsLimits) {
    RunOptions threeFrames;
    threeFrames.maxFrames = 3;
    EXPECT_EQ(runtime_.Run(threeFrames), 3);
    ScopedConnection quit = runtime_.AddTicker(FramePhase::EndOfFrame, [&] {
        if (runtime_.time().frameCount() == 5)
            runtime_.RequestQuit();
    });
    RunOptions manyFrames;
    manyFrames.maxFrames = 100;
    // Run counts its own frames: three had passed before, so frame 5 is the second of this call.
    EXPECT_EQ(runtime_.Run(manyFrames), 2);
    int checks = 0;
    RunOptions untilTold;
    untilTold.shouldStop = [&] { return ++checks == 4; };
    // The condition turns true on its fourth check and four frames have run, so it is asked once
    // after each frame. The earlier quit request does not carry over into this run.
    EXPECT_EQ(runtime_.Run(untilTold), 4);
}

} // namespace
} // namespace engine
