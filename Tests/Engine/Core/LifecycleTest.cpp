/*
 * Checks when a Runtime calls the callbacks of its behaviours and in which order, from Awake to
 * OnDestroy. Recorder components write their name and the callback to a shared journal, and their
 * hooks let a test destroy, activate or throw in the middle of a frame. Clearing the journal
 * between steps narrows an expectation to one stretch of time. Ref handles tell whether an object
 * still exists, since a plain reference to a destroyed one must not be used.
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

class LifecycleTest : public ::testing::Test {
protected:
    LifecycleTest() { runtime_.log().AddSink(sink_); }

    // The journal outlives the runtime: its destruction still writes callbacks.
    std::vector<std::string> journal_;
    std::shared_ptr<RecordingLogSink> sink_ = std::make_shared<RecordingLogSink>();
    Runtime runtime_;
};

// Destroys, as it wakes, either its whole object or only itself.
class DestroyedAsItWakes : public Cloneable<DestroyedAsItWakes, Behaviour> {
public:
    DestroyedAsItWakes() = default;
    explicit DestroyedAsItWakes(bool wholeObject)
        : wholeObject_(wholeObject) {}

protected:
    void Awake() override {
        // Either call frees this behaviour while its Awake is still running, so no member may be
        // touched after it.
        if (wholeObject_)
            gameObject().runtime().DestroyImmediate(gameObject());
        else
            gameObject().runtime().DestroyImmediate(*this);
    }
    void OnEnable() override { ADD_FAILURE() << "a destroyed behaviour was enabled"; }

private:
    bool wholeObject_ = true;
};

// Adding a behaviour that destroys its object (or itself) in Awake reads
// nothing of what was freed and leaves the rest of the object usable.
TEST_F(LifecycleTest, ABehaviourDestroyingWhatHoldsItAsItWakesIsNeverEnabled) {
    for (const bool wholeObject : {true, false}) {
        auto& object = runtime_.CreateGameObject("Doomed");
        // Outlives the object, unlike the reference: when the whole object is destroyed inside
        // AddComponent, only the handle can still be asked about it.
        const Ref<GameObject> handle(&object);
        // The reference AddComponent returns is ignored here because the behaviour is already
        // gone.
        object.AddComponent<DestroyedAsItWakes>(wholeObject);
        EXPECT_EQ(static_cast<bool>(handle), !wholeObject) << wholeObject;
        if (handle) {
            EXPECT_EQ(handle->GetComponent<DestroyedAsItWakes>(), nullptr);
        }
        // A frame must pass without trying to start or update the freed behaviour.
        runtime_.Step(0.016f);
        if (handle)
            runtime_.DestroyImmediate(*handle);
    }
}

TEST_F(LifecycleTest, CallbacksRunByExecutionOrderOverSeveralFrames) {
    auto& controller = runtime_.CreateGameObject("Controller");
    controller.AddComponent<Recorder>(&journal_, "late", kExecutionOrderGameController);
    auto& plain = runtime_.CreateGameObject("Plain");
    plain.AddComponent<Recorder>(&journal_, "plain", 0);
    auto& bridge = runtime_.CreateGameObject("Bridge");
    bridge.AddComponent<Recorder>(&journal_, "early", kExecutionOrderEarly);

    // Awake and OnEnable run inside AddComponent, so they follow the order of creation, whatever
    // the execution order.
    EXPECT_THAT(journal_, ElementsAre("late.Awake", "late.OnEnable", "plain.Awake", "plain.OnEnable",
                                      "early.Awake", "early.OnEnable"));
    journal_.clear();
    runtime_.Step(0.016f);
    // From Start on the execution order decides, lowest first, and one kind of callback finishes
    // for all three behaviours before the next kind begins.
    EXPECT_THAT(journal_,
                ElementsAre("early.Start", "plain.Start", "late.Start", "early.Update", "plain.Update",
                            "late.Update", "early.LateUpdate", "plain.LateUpdate", "late.LateUpdate"));
    journal_.clear();
    runtime_.Step(0.016f);
    EXPECT_THAT(journal_, ElementsAre("early.Update", "plain.Update", "late.Update", "early.LateUpdate",
                                      "plain.LateUpdate", "late.LateUpdate"));
}

TEST_F(LifecycleTest, ObjectActivatedMidFrameStartsBeforeItsFirstUpdate) {
    auto& sleeper = runtime_.CreateGameObject("Sleeper");
    // Switched off before the component is added, which holds back its Awake until the object is
    // activated.
    sleeper.SetActive(false);
    sleeper.AddComponent<Recorder>(&journal_, "sleeper");
    auto& waker = runtime_.CreateGameObject("Waker");
    auto& wakerRecorder = waker.AddComponent<Recorder>(&journal_, "waker");
    runtime_.Step(0.016f);
    EXPECT_TRUE(journal_.end() == std::find(journal_.begin(), journal_.end(), "sleeper.Awake"));

    journal_.clear();
    wakerRecorder.onUpdate = [&](Recorder& self) {
        sleeper.SetActive(true);
        self.onUpdate = nullptr;
    };
    runtime_.Step(0.016f);
    // Woken and enabled at once, but no Update or LateUpdate before Start.
    EXPECT_THAT(journal_,
                ElementsAre("waker.Update", "sleeper.Awake", "sleeper.OnEnable", "waker.LateUpdate"));
    journal_.clear();
    runtime_.Step(0.016f);
    // Same execution order: the one added first runs first.
    EXPECT_THAT(journal_, ElementsAre("sleeper.Start", "sleeper.Update", "waker.Update", "sleeper.LateUpdate",
                                      "waker.LateUpdate"));
}

TEST_F(LifecycleTest, BehaviourDestroyedBeforeItsStartNeverStarts) {
    auto& first = runtime_.CreateGameObject("First");
    auto& second = runtime_.CreateGameObject("Second");
    // Setting the hook after AddComponent is early enough: Start waits for the next Step.
    first.AddComponent<Recorder>(&journal_, "first", kExecutionOrderEarly).onStart = [&](Recorder&) {
        // By now the second recorder is awake, enabled and waiting for its Start in this same
        // frame, so it gets OnDisable and OnDestroy but no Start.
        runtime_.DestroyImmediate(second);
    };
    second.AddComponent<Recorder>(&journal_, "second");
    auto& gone = runtime_.CreateGameObject("Gone");
    gone.AddComponent<Recorder>(&journal_, "gone");
    runtime_.DestroyImmediate(gone); // was queued for Start, then freed
    // Drops the Awake and OnEnable entries and those from destroying "gone", leaving only what the
    // frame itself does.
    journal_.clear();
    runtime_.Step(0.016f);
    EXPECT_THAT(journal_, ElementsAre("first.Start", "second.OnDisable", "second.OnDestroy", "first.Update",
                                      "first.LateUpdate"));
}

TEST_F(LifecycleTest, ThrowFromCallbackIsLoggedAndFrameGoesOn) {
    auto& faulty = runtime_.CreateGameObject("Faulty");
    auto& faultyRecorder = faulty.AddComponent<Recorder>(&journal_, "faulty");
    faultyRecorder.onUpdate = [](Recorder&) { throw std::runtime_error("hull breach"); };
    auto& next = runtime_.CreateGameObject("Next");
    next.AddComponent<Recorder>(&journal_, "next");
    journal_.clear();
    runtime_.Step(0.016f);
    // The throw costs the faulty behaviour nothing but the rest of that Update: its LateUpdate
    // still runs, and so do the callbacks of the next object.
    EXPECT_THAT(journal_, ElementsAre("faulty.Start", "next.Start", "faulty.Update", "next.Update",
                                      "faulty.LateUpdate", "next.LateUpdate"));
    EXPECT_TRUE(sink_->ContainsFrom("Faulty", "Update threw: hull breach"));
}

// The object's name is read only once a callback has thrown; it still names the source.
TEST_F(LifecycleTest, ThrowFromLateUpdateIsLoggedWithItsObjectAndTheOthersRun) {
    auto& faulty = runtime_.CreateGameObject("Rudder");
    auto& faultyRecorder = faulty.AddComponent<Recorder>(&journal_, "rudder");
    // Throws an int, which has no what() to report, so the log can only say "unknown exception".
    faultyRecorder.onLateUpdate = [](Recorder&) { throw 7; };
    auto& next = runtime_.CreateGameObject("Next");
    next.AddComponent<Recorder>(&journal_, "next");
    // Takes Start out of the way and lets the hook throw once, so the next frame also shows that a
    // behaviour which has thrown keeps being called.
    runtime_.Step(0.016f);
    journal_.clear();
    runtime_.Step(0.016f);
    EXPECT_THAT(journal_,
                ElementsAre("rudder.Update", "next.Update", "rudder.LateUpdate", "next.LateUpdate"));
    EXPECT_TRUE(sink_->ContainsFrom("Rudder", "LateUpdate threw: unknown exception"));
}

TEST_F(LifecycleTest, DeferredDestroyIsIdempotentAndAppliedAtDestroyPoint) {
    auto& victim = runtime_.CreateGameObject("Victim");
    auto& recorder = victim.AddComponent<Recorder>(&journal_, "victim");
    Ref<GameObject> handle(victim);
    // Handles to the object and to its component are checked apart: destroying the object must
    // empty both.
    Ref<Recorder> componentHandle(recorder);
    runtime_.Step(0.016f);
    journal_.clear();

    recorder.onUpdate = [&](Recorder&) {
        runtime_.Destroy(victim);
        // The second request for the same object must change nothing: the journal below has a
        // single OnDisable and a single OnDestroy.
        runtime_.Destroy(victim);
    };
    runtime_.Step(0.016f);
    // Still there for the rest of the frame, gone after the destroy point.
    EXPECT_THAT(journal_,
                ElementsAre("victim.Update", "victim.LateUpdate", "victim.OnDisable", "victim.OnDestroy"));
    EXPECT_FALSE(handle);
    EXPECT_FALSE(componentHandle);
    // The victim was the only object, so a count of 0 shows the runtime has let go of it.
    EXPECT_EQ(runtime_.objectCount(), 0u);
    journal_.clear();
    runtime_.Step(0.016f);
    // A further frame calls nothing, so no list of callbacks still holds the freed recorder.
    EXPECT_TRUE(journal_.empty());
}

} // namespace
} // namespace engine
