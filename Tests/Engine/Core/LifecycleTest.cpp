#include "Engine/Core/Runtime.h"
#include "Tests/Engine/Core/Recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::Recorder;

class LifecycleTest : public ::testing::Test {
protected:
    LifecycleTest() { runtime.log().AddSink(sink); }

    // The journal outlives the runtime: its destruction still writes callbacks.
    std::vector<std::string> journal;
    std::shared_ptr<RecordingLogSink> sink = std::make_shared<RecordingLogSink>();
    Runtime runtime;
};

TEST_F(LifecycleTest, CallbacksRunByExecutionOrderOverSeveralFrames) {
    auto& controller = runtime.CreateGameObject("Controller");
    controller.AddComponent<Recorder>(&journal, "late", kExecutionOrderGameController);
    auto& plain = runtime.CreateGameObject("Plain");
    plain.AddComponent<Recorder>(&journal, "plain", 0);
    auto& bridge = runtime.CreateGameObject("Bridge");
    bridge.AddComponent<Recorder>(&journal, "early", kExecutionOrderEarly);

    EXPECT_THAT(journal, ElementsAre("late.Awake", "late.OnEnable", "plain.Awake", "plain.OnEnable",
                                     "early.Awake", "early.OnEnable"));
    journal.clear();
    runtime.Step(0.016f);
    EXPECT_THAT(journal,
                ElementsAre("early.Start", "plain.Start", "late.Start", "early.Update", "plain.Update",
                            "late.Update", "early.LateUpdate", "plain.LateUpdate", "late.LateUpdate"));
    journal.clear();
    runtime.Step(0.016f);
    EXPECT_THAT(journal, ElementsAre("early.Update", "plain.Update", "late.Update", "early.LateUpdate",
                                     "plain.LateUpdate", "late.LateUpdate"));
}

TEST_F(LifecycleTest, ObjectActivatedMidFrameStartsBeforeItsFirstUpdate) {
    auto& sleeper = runtime.CreateGameObject("Sleeper");
    sleeper.SetActive(false);
    sleeper.AddComponent<Recorder>(&journal, "sleeper");
    auto& waker = runtime.CreateGameObject("Waker");
    auto& wakerRecorder = waker.AddComponent<Recorder>(&journal, "waker");
    runtime.Step(0.016f);
    EXPECT_TRUE(journal.end() == std::find(journal.begin(), journal.end(), "sleeper.Awake"));

    journal.clear();
    wakerRecorder.onUpdate = [&](Recorder& self) {
        sleeper.SetActive(true);
        self.onUpdate = nullptr;
    };
    runtime.Step(0.016f);
    // Woken and enabled at once, but no Update or LateUpdate before Start.
    EXPECT_THAT(journal,
                ElementsAre("waker.Update", "sleeper.Awake", "sleeper.OnEnable", "waker.LateUpdate"));
    journal.clear();
    runtime.Step(0.016f);
    // Same execution order: the one added first runs first.
    EXPECT_THAT(journal, ElementsAre("sleeper.Start", "sleeper.Update", "waker.Update", "sleeper.LateUpdate",
                                     "waker.LateUpdate"));
}

TEST_F(LifecycleTest, BehaviourDestroyedBeforeItsStartNeverStarts) {
    auto& first = runtime.CreateGameObject("First");
    auto& second = runtime.CreateGameObject("Second");
    first.AddComponent<Recorder>(&journal, "first", kExecutionOrderEarly).onStart = [&](Recorder&) {
        runtime.DestroyImmediate(second);
    };
    second.AddComponent<Recorder>(&journal, "second");
    auto& gone = runtime.CreateGameObject("Gone");
    gone.AddComponent<Recorder>(&journal, "gone");
    runtime.DestroyImmediate(gone); // was queued for Start, then freed
    journal.clear();
    runtime.Step(0.016f);
    EXPECT_THAT(journal, ElementsAre("first.Start", "second.OnDisable", "second.OnDestroy", "first.Update",
                                     "first.LateUpdate"));
}

TEST_F(LifecycleTest, ThrowFromCallbackIsLoggedAndFrameGoesOn) {
    auto& faulty = runtime.CreateGameObject("Faulty");
    auto& faultyRecorder = faulty.AddComponent<Recorder>(&journal, "faulty");
    faultyRecorder.onUpdate = [](Recorder&) { throw std::runtime_error("hull breach"); };
    auto& next = runtime.CreateGameObject("Next");
    next.AddComponent<Recorder>(&journal, "next");
    journal.clear();
    runtime.Step(0.016f);
    EXPECT_THAT(journal, ElementsAre("faulty.Start", "next.Start", "faulty.Update", "next.Update",
                                     "faulty.LateUpdate", "next.LateUpdate"));
    EXPECT_TRUE(sink->ContainsFrom("Faulty", "Update threw: hull breach"));
}

// The object's name is read only once a callback has thrown; it still names the source.
TEST_F(LifecycleTest, ThrowFromLateUpdateIsLoggedWithItsObjectAndTheOthersRun) {
    auto& faulty = runtime.CreateGameObject("Rudder");
    auto& faultyRecorder = faulty.AddComponent<Recorder>(&journal, "rudder");
    faultyRecorder.onLateUpdate = [](Recorder&) { throw 7; };
    auto& next = runtime.CreateGameObject("Next");
    next.AddComponent<Recorder>(&journal, "next");
    runtime.Step(0.016f);
    journal.clear();
    runtime.Step(0.016f);
    EXPECT_THAT(journal, ElementsAre("rudder.Update", "next.Update", "rudder.LateUpdate", "next.LateUpdate"));
    EXPECT_TRUE(sink->ContainsFrom("Rudder", "LateUpdate threw: unknown exception"));
}

TEST_F(LifecycleTest, DeferredDestroyIsIdempotentAndAppliedAtDestroyPoint) {
    auto& victim = runtime.CreateGameObject("Victim");
    auto& recorder = victim.AddComponent<Recorder>(&journal, "victim");
    Ref<GameObject> handle(victim);
    Ref<Recorder> componentHandle(recorder);
    runtime.Step(0.016f);
    journal.clear();

    recorder.onUpdate = [&](Recorder&) {
        runtime.Destroy(victim);
        runtime.Destroy(victim);
    };
    runtime.Step(0.016f);
    // Still there for the rest of the frame, gone after the destroy point.
    EXPECT_THAT(journal,
                ElementsAre("victim.Update", "victim.LateUpdate", "victim.OnDisable", "victim.OnDestroy"));
    EXPECT_FALSE(handle);
    EXPECT_FALSE(componentHandle);
    EXPECT_EQ(runtime.objectCount(), 0u);
    journal.clear();
    runtime.Step(0.016f);
    EXPECT_TRUE(journal.empty());
}

} // namespace
} // namespace engine
