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
    FrameDriverTest() { runtime.log().AddSink(sink); }

    std::vector<std::string> journal;
    std::shared_ptr<RecordingLogSink> sink = std::make_shared<RecordingLogSink>();
    Runtime runtime;
};

TEST_F(FrameDriverTest, ClocksAdvancePerFrame) {
    Time& time = runtime.time();
    time.SetTimeScale(0.5f);
    time.SetMaximumDeltaTime(0.1f);
    runtime.Step(0.05f);
    runtime.Step(2.0f);  // a hitch: capped for the scaled delta only
    runtime.Step(-1.0f); // a negative delta counts as 0
    EXPECT_EQ(time.frameCount(), 3);
    EXPECT_FLOAT_EQ(time.unscaledDeltaTime(), 0.0f);
    EXPECT_NEAR(time.unscaledTime(), 2.05, 1e-6);
    EXPECT_NEAR(time.realtimeSinceStartup(), 2.05, 1e-6);
    EXPECT_NEAR(time.time(), 0.025 + 0.05, 1e-6);
}

TEST_F(FrameDriverTest, RefusesValuesItCannotKeep) {
    Time& time = runtime.time();
    EXPECT_FALSE(time.SetFixedDeltaTime(0.0f));
    EXPECT_FALSE(time.SetFixedDeltaTime(-0.02f));
    EXPECT_FLOAT_EQ(time.fixedDeltaTime(), Time::kDefaultFixedDeltaTime);
    EXPECT_TRUE(time.SetFixedDeltaTime(0.01f));
    EXPECT_FLOAT_EQ(time.fixedDeltaTime(), 0.01f);
    EXPECT_FALSE(time.SetTimeScale(-1.0f));
    EXPECT_TRUE(time.SetTimeScale(0.0f));
    EXPECT_FALSE(time.SetMaximumDeltaTime(0.0f));
    time.SetTargetFrameRate(60);
    EXPECT_EQ(time.targetFrameRate(), 60);
}

TEST_F(FrameDriverTest, HooksRunAtTheirPointsOfTheFrame) {
    auto& object = runtime.CreateGameObject("Object");
    auto& recorder = object.AddComponent<Recorder>(&journal, "rec");
    runtime.Step(0.1f);
    journal.clear();
    ScopedConnection input = runtime.AddTicker(FramePhase::Input, [&] { journal.push_back("input"); });
    ScopedConnection tweens = runtime.AddTicker(FramePhase::Tweens, [&] { journal.push_back("tweens"); });
    ScopedConnection after =
        runtime.AddTicker(FramePhase::AfterLateUpdate, [&] { journal.push_back("after"); });
    ScopedConnection end = runtime.AddTicker(FramePhase::EndOfFrame, [&] { journal.push_back("end"); });
    ScopedConnection delayed = runtime.Invoke(0.0f, [&] { journal.push_back("delayed"); });
    recorder.onLateUpdate = [&](Recorder&) { runtime.Destroy(object); };
    recorder.onDestroy = [&](Recorder&) { journal.push_back("destroyed"); };
    runtime.Step(0.1f);
    EXPECT_THAT(journal, ElementsAre("input", "rec.Update", "delayed", "tweens", "rec.LateUpdate", "after",
                                     "rec.OnDisable", "rec.OnDestroy", "destroyed", "end"));
}

TEST_F(FrameDriverTest, ScopedTickerStopsWhenItsHandleGoes) {
    int ticks = 0;
    {
        ScopedConnection tick = runtime.AddTicker(FramePhase::Tweens, [&] { ++ticks; });
        runtime.Step(0.1f);
    }
    runtime.Step(0.1f);
    EXPECT_EQ(ticks, 1);
}

TEST_F(FrameDriverTest, ThrowingHookIsLoggedAndOthersStillRun) {
    int ticks = 0;
    ScopedConnection bad = runtime.AddTicker(FramePhase::Tweens, [] { throw std::runtime_error("tangled"); });
    ScopedConnection good = runtime.AddTicker(FramePhase::Tweens, [&] { ++ticks; });
    runtime.Step(0.1f);
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(sink->Contains("tangled", LogLevel::Error));
}

TEST_F(FrameDriverTest, DelayedCallsOnScaledAndUnscaledClocks) {
    runtime.time().SetTimeScale(0.0f);
    Connection scaled =
        runtime.Invoke(runtime.CreateGameObject("Owner"), 0.15f, [&] { journal.push_back("scaled"); });
    Connection unscaled = runtime.Invoke(
        runtime.CreateGameObject("Owner2"), 0.15f, [&] { journal.push_back("unscaled"); },
        TimeKind::Unscaled);
    ScopedConnection canceled = runtime.Invoke(0.1f, [&] { journal.push_back("canceled"); });
    canceled.Disconnect();
    for (int i = 0; i < 3; ++i)
        runtime.Step(0.1f);
    EXPECT_THAT(journal, ElementsAre("unscaled"));
    EXPECT_TRUE(scaled.IsConnected());
    EXPECT_FALSE(unscaled.IsConnected());
    runtime.time().SetTimeScale(1.0f);
    runtime.Step(0.1f);
    runtime.Step(0.1f);
    EXPECT_THAT(journal, ElementsAre("unscaled", "scaled"));
}

TEST_F(FrameDriverTest, CancelInvokesDropsTheOwnersCalls) {
    auto& owner = runtime.CreateGameObject("Owner");
    runtime.Invoke(owner, 0.1f, [&] { journal.push_back("a"); });
    runtime.Invoke(owner, 0.2f, [&] { journal.push_back("b"); });
    EXPECT_TRUE(runtime.IsInvoking(owner));
    EXPECT_EQ(runtime.CancelInvokes(owner), 2);
    EXPECT_FALSE(runtime.IsInvoking(owner));
    runtime.Step(0.5f);
    EXPECT_TRUE(journal.empty());
}

TEST_F(FrameDriverTest, OwnerBoundRegistrationNeedsALiveOwner) {
    Recorder unattached; // never registered with an engine
    Connection call = runtime.Invoke(unattached, 0.0f, [&] { journal.push_back("called"); });
    Connection tick = runtime.AddTicker(FramePhase::Tweens, unattached, [&] { journal.push_back("ticked"); });
    runtime.Step(0.1f);
    EXPECT_FALSE(call.IsConnected());
    EXPECT_FALSE(tick.IsConnected());
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(sink->Contains("not a live object", LogLevel::Warning));
}

TEST_F(FrameDriverTest, NestedStepIsRefused) {
    ScopedConnection nested = runtime.AddTicker(FramePhase::Tweens, [&] { runtime.Step(0.1f); });
    runtime.Step(0.1f);
    EXPECT_EQ(runtime.time().frameCount(), 1);
    EXPECT_TRUE(sink->Contains("Step called inside a frame", LogLevel::Error));
}

TEST_F(FrameDriverTest, RunLoopStopsAtItsLimits) {
    RunOptions threeFrames;
    threeFrames.maxFrames = 3;
    EXPECT_EQ(runtime.Run(threeFrames), 3);
    ScopedConnection quit = runtime.AddTicker(FramePhase::EndOfFrame, [&] {
        if (runtime.time().frameCount() == 5)
            runtime.RequestQuit();
    });
    RunOptions manyFrames;
    manyFrames.maxFrames = 100;
    EXPECT_EQ(runtime.Run(manyFrames), 2);
    int checks = 0;
    RunOptions untilTold;
    untilTold.shouldStop = [&] { return ++checks == 4; };
    EXPECT_EQ(runtime.Run(untilTold), 4);
}

} // namespace
} // namespace engine
