/*
 * Checks coroutine tasks on their own, then the runtime's frame and time waits, and finally
 * routines, which are tasks tied to an object or component. A task runs at once up to its first
 * unfinished await; after that a TaskSource or a Step of the runtime resumes it. Tests therefore
 * set up a wait, step frames of 0.1 s and compare the journal or the task's state. Outcomes travel
 * along the chain of awaits: a value, an error message or a cancellation.
 */
#include "Engine/Core/Task.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Signal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;

// The journal and the sink are declared before the runtime, so they outlive it and can still take
// entries during its teardown. The constructor body runs after the members are built, which is why
// it may already use the runtime.
class TaskTest : public ::testing::Test {
protected:
    TaskTest() { runtime_.log().AddSink(sink_); }

    std::vector<std::string> journal_;
    std::shared_ptr<RecordingLogSink> sink_ = std::make_shared<RecordingLogSink>();
    Runtime runtime_;
};

// Takes the task by value, so the coroutine frame keeps its own handle to the input while it is
// suspended.
Task<int> Doubled(Task<int> input) {
    const int value = co_await input;
    co_return value * 2;
}

Task<int> Failing(Task<int> input) {
    co_await input;
    throw std::runtime_error("the harbour is closed");
}

TEST_F(TaskTest, ChainsValuesThroughAwaitedTasks) {
    TaskSource<int> source;
    Task<int> chained = Doubled(Doubled(source.task()));
    EXPECT_TRUE(chained.IsPending());
    // Completing the source resumes the whole chain before the call returns: 5 becomes 10 in the
    // inner task and 20 in the outer one, without any frame being stepped.
    EXPECT_TRUE(source.SetResult(5));
    ASSERT_TRUE(chained.IsDone());
    EXPECT_EQ(chained.result(), 20);
    EXPECT_FALSE(source.SetResult(6)); // a finished task stays finished
}

TEST_F(TaskTest, FailurePropagatesWithItsMessage) {
    TaskSource<int> source;
    Task<int> failing = Failing(source.task());
    Task<int> after = Doubled(failing);
    // The source itself succeeds; the exception is thrown after the await, becomes the error of
    // that task and passes unchanged to the one awaiting it. Only asking for the result throws.
    source.SetResult(1);
    ASSERT_TRUE(failing.IsFailed());
    EXPECT_EQ(failing.error(), "the harbour is closed");
    ASSERT_TRUE(after.IsFailed());
    EXPECT_EQ(after.error(), "the harbour is closed");
    EXPECT_THROW((void)after.result(), TaskFailedError);
}

TEST_F(TaskTest, SourceFailureAndCompletedTasks) {
    TaskSource<int> source;
    Task<int> doubled = Doubled(source.task());
    source.SetFailed("no wind");
    EXPECT_EQ(doubled.error(), "no wind");

    Task<int> ready = Doubled(FromResult(4)); // finishes without suspending
    ASSERT_TRUE(ready.IsDone());
    EXPECT_EQ(ready.result(), 8);
}

TEST_F(TaskTest, DroppedSourceCancelsWaitersWithoutRunningThem) {
    bool resumed = false;
    // A lambda coroutine reads its captures from the lambda object, not from its own frame, so the
    // lambda is kept in a variable that outlives the work.
    auto waiter = [&](Task<int> input) -> Task<> {
        co_await input;
        resumed = true;
    };
    Task<> task;
    {
        TaskSource<int> source;
        task = waiter(source.task());
    }
    // The source ended without a result, so the waiter is cancelled and the line after its await
    // never runs.
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_FALSE(resumed);
}

TEST_F(TaskTest, ThenRunsOnceOnCompletion) {
    TaskSource<> source;
    int calls = 0;
    source.task().Then([&](const Task<>& finished) {
        ++calls;
        EXPECT_TRUE(finished.IsDone());
    });
    source.SetResult();
    // The second completion is ignored, so the callback is not called again.
    source.SetResult();
    EXPECT_EQ(calls, 1);
    // On a task that is already finished, the callback runs at once, inside Then.
    CompletedTask().Then([&](const Task<>&) { ++calls; });
    EXPECT_EQ(calls, 2);
}

// ---- Waits ------------------------------------------------------------------

Task<> Journal(Runtime& runtime, std::vector<std::string>& journal, WaitKind kind, float seconds) {
    journal.push_back("begin");
    switch (kind) {
    case WaitKind::NextFrame:
        co_await runtime.NextFrame();
        break;
    case WaitKind::EndOfFrame:
        co_await runtime.EndOfFrame();
        break;
    case WaitKind::ScaledSeconds:
        co_await runtime.WaitForSeconds(seconds);
        break;
    case WaitKind::RealSeconds:
        co_await runtime.WaitForRealSeconds(seconds);
        break;
    // A condition needs a predicate, which this helper does not take, so the task would run on
    // without waiting.
    case WaitKind::Condition:
        break;
    }
    journal.push_back("resumed@" + std::to_string(runtime.time().frameCount()));
}

struct WaitCase {
    WaitKind kind;
    float seconds;
    float timeScale;
    int resumeFrame; // frame count when the task resumes; frames are 0.1 s
};

class WaitKindTest : public TaskTest, public ::testing::WithParamInterface<WaitCase> {};

// With 0.25 s and frames of 0.1 s, the time since frame 1 is 0.1 in frame 2, 0.2 in frame 3 and
// 0.3 in frame 4, where the task resumes. At half speed a frame adds only 0.05 s, so it takes five
// frames and ends in frame 6. A wait of zero seconds still lasts until the next frame.
TEST_P(WaitKindTest, ResumesAtTheExpectedFrame) {
    const auto& c = GetParam();
    runtime_.Step(0.1f); // frame 1
    runtime_.time().SetTimeScale(c.timeScale);
    Task<> task = Journal(runtime_, journal_, c.kind, c.seconds); // begun between frames 1 and 2
    // The limit of 12 steps lets a task that never resumes fail the test instead of hanging it.
    for (int i = 0; i < 12 && task.IsPending(); ++i)
        runtime_.Step(0.1f);
    ASSERT_TRUE(task.IsDone());
    EXPECT_THAT(journal_, ElementsAre("begin", "resumed@" + std::to_string(c.resumeFrame)));
}

INSTANTIATE_TEST_SUITE_P(Kinds, WaitKindTest,
                         ::testing::Values(WaitCase{WaitKind::NextFrame, 0, 1, 2},
                                           WaitCase{WaitKind::EndOfFrame, 0, 1, 2},
                                           // 0.1 s of game time after frame 1 is reached in frame 2
                                           WaitCase{WaitKind::ScaledSeconds, 0.25f, 1, 4},
                                           WaitCase{WaitKind::ScaledSeconds, 0.25f, 0.5f, 6},
                                           WaitCase{WaitKind::ScaledSeconds, 0, 1, 2},
                                           WaitCase{WaitKind::RealSeconds, 0.25f, 1, 4},
                                           // time scale 0: real-time waits still run
                                           WaitCase{WaitKind::RealSeconds, 0.25f, 0, 4}));

TEST_F(TaskTest, ScaledWaitStandsStillAtTimeScaleZero) {
    runtime_.time().SetTimeScale(0.0f);
    Task<> task = Journal(runtime_, journal_, WaitKind::ScaledSeconds, 0.05f);
    for (int i = 0; i < 20; ++i)
        runtime_.Step(0.1f);
    // Twenty frames of 0.1 s add no game time at scale 0. Once the scale is 1, a single frame
    // covers the 0.05 s.
    EXPECT_TRUE(task.IsPending());
    runtime_.time().SetTimeScale(1.0f);
    runtime_.Step(0.1f);
    EXPECT_TRUE(task.IsDone());
}

TEST_F(TaskTest, DelayTaskFinishesOnItsClock) {
    runtime_.time().SetTimeScale(0.0f);
    // Without a kind, the delay follows real time and is over after three frames, 0.3 s in total,
    // even though the game clock stands still.
    Task<> real = runtime_.Delay(0.25f);
    Task<> scaled = runtime_.Delay(0.25f, TimeKind::Scaled);
    for (int i = 0; i < 3; ++i)
        runtime_.Step(0.1f);
    EXPECT_TRUE(real.IsDone());
    EXPECT_TRUE(scaled.IsPending());
}

TEST_F(TaskTest, WaitUntilChecksOncePerFrameAndThrowFailsTheTask) {
    int checks = 0;
    bool open = false;
    // The comma expression counts the check and then returns the flag. The predicate is not called
    // when the wait begins, so two frames make two checks.
    auto body = [&]() -> Task<> { co_await runtime_.WaitUntil([&] { return ++checks, open; }); };
    Task<> task = body();
    runtime_.Step(0.1f);
    runtime_.Step(0.1f);
    EXPECT_EQ(checks, 2);
    open = true;
    runtime_.Step(0.1f);
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(checks, 3);

    auto throwing = [&]() -> Task<> {
        // An exception from the predicate must not escape from Step; it becomes the failure of the
        // task that waits on it.
        co_await runtime_.WaitUntil([]() -> bool { throw std::runtime_error("sunk"); });
    };
    Task<> failed = throwing();
    runtime_.Step(0.1f);
    ASSERT_TRUE(failed.IsFailed());
    EXPECT_THAT(failed.error(), ::testing::HasSubstr("sunk"));
}

TEST_F(TaskTest, ConditionStartingNewWaitsIsSafe) {
    std::vector<Task<>> spawned;
    auto child = [&]() -> Task<> { co_await runtime_.NextFrame(); };
    auto parent = [&]() -> Task<> {
        // The predicate adds 64 waits while the runtime is working through its waits, so growth of
        // the list must not invalidate the entry being checked.
        co_await runtime_.WaitUntil([&] {
            for (int i = 0; i < 64; ++i) // enough to make the wait list grow
                spawned.push_back(child());
            return true;
        });
    };
    Task<> task = parent();
    runtime_.Step(0.1f);
    EXPECT_TRUE(task.IsDone());
    // Waits begun during this frame are not resumed in it; they finish in the next one.
    EXPECT_EQ(runtime_.waitingCount(), 64u);
    runtime_.Step(0.1f);
    EXPECT_EQ(runtime_.waitingCount(), 0u);
    EXPECT_TRUE(std::all_of(spawned.begin(), spawned.end(), [](const Task<>& t) { return t.IsDone(); }));
}

TEST_F(TaskTest, EndOfFrameWaitResumesAfterLateUpdateAndDestruction) {
    struct Late : Cloneable<Late, Behaviour> {
        std::vector<std::string>* journal = nullptr;
        void LateUpdate() override { journal->push_back("late"); }
    };
    runtime_.CreateGameObject("Late").AddComponent<Late>().journal = &journal_;
    // A next-frame wait resumes before LateUpdate and an end-of-frame wait after it, in the same
    // frame, so one Step completes both.
    auto body = [&]() -> Task<> {
        co_await runtime_.NextFrame();
        journal_.push_back("frame");
        co_await runtime_.EndOfFrame();
        journal_.push_back("end");
    };
    Task<> task = body(); // begun between frames: the next frame is frame 1
    runtime_.Step(0.1f);
    EXPECT_THAT(journal_, ElementsAre("frame", "late", "end"));
    EXPECT_TRUE(task.IsDone());
}

TEST_F(TaskTest, StartTaskLogsFailure) {
    auto body = [&]() -> Task<> {
        co_await runtime_.NextFrame();
        throw std::runtime_error("rope snapped");
    };
    // Nobody keeps this task, so its failure would go unseen; the runtime logs it with the given
    // label as the source.
    runtime_.StartTask(body(), "Boot");
    runtime_.Step(0.1f);
    runtime_.Step(0.1f);
    EXPECT_TRUE(sink_->ContainsFrom("Boot", "rope snapped"));
}

TEST_F(TaskTest, PendingTasksAreCanceledWhenTheRuntimeGoesAway) {
    Task<> task;
    bool resumed = false;
    {
        Runtime local;
        auto body = [&]() -> Task<> {
            co_await local.WaitForSeconds(100.0f);
            resumed = true;
        };
        task = body();
        local.Step(0.1f);
    }
    // The handle outlives the runtime that was to resume the task, so the task must end as
    // cancelled instead of staying pending for good.
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_FALSE(resumed);
}

// ---- Routines ---------------------------------------------------------------

class Sailor : public Cloneable<Sailor, Behaviour> {
public:
    std::vector<std::string>* journal = nullptr;
    // Never returns by itself, so it ends only by being stopped or cancelled. The first step is
    // written as soon as it is called, and a further one on each frame it is resumed.
    Task<> Patrol() {
        for (int step = 0;; ++step) {
            journal->push_back(gameObject().name() + ".step" + std::to_string(step));
            co_await runtime().NextFrame();
        }
    }
};

TEST_F(TaskTest, RoutineStopsWhenItsObjectDeactivates) {
    auto& object = runtime_.CreateGameObject("Scout");
    auto& sailor = object.AddComponent<Sailor>();
    sailor.journal = &journal_;
    Routine routine = sailor.StartRoutine(sailor.Patrol());
    runtime_.Step(0.1f);
    EXPECT_TRUE(routine.IsRunning());
    object.SetActive(false);
    EXPECT_FALSE(routine.IsRunning());
    object.SetActive(true); // stopped routines do not come back
    runtime_.Step(0.1f);
    runtime_.Step(0.1f);
    // Step 0 comes from the call and step 1 from the first frame. A step 2 would mean that the
    // routine survived deactivation or came back with the object.
    EXPECT_THAT(journal_, ElementsAre("Scout.step0", "Scout.step1"));
}

TEST_F(TaskTest, DestroyedOwnersRoutinesAndCallbacksAreNeverCalled) {
    auto& object = runtime_.CreateGameObject("Doomed");
    auto& sailor = object.AddComponent<Sailor>();
    sailor.journal = &journal_;
    sailor.StartRoutine(sailor.Patrol());
    Signal<> signal;
    signal.Connect(sailor, [&] { journal_.push_back("signal"); });
    runtime_.Invoke(sailor, 0.05f, [&] { journal_.push_back("delayed"); });
    // Bound to the object itself and not to a component, so that both kinds of owner are covered,
    // on both clocks.
    runtime_.Invoke(
        object, 0.05f, [&] { journal_.push_back("delayed-unscaled"); }, TimeKind::Unscaled);
    (void)runtime_.AddTicker(FramePhase::Tweens, object, [&] { journal_.push_back("tick"); });

    // The object lives on until the destroy point of the next frame, and its callbacks may still
    // run before that. The journal is therefore cleared after that Step, and anything written
    // later is a call into a dead owner.
    runtime_.Destroy(object);
    runtime_.Step(0.1f); // destroyed at this frame's destroy point
    journal_.clear();
    signal.Emit();
    for (int i = 0; i < 3; ++i)
        runtime_.Step(0.1f);
    EXPECT_TRUE(journal_.empty());
    EXPECT_EQ(signal.ConnectionCount(), 0u);
}

TEST_F(TaskTest, ComponentOwnedRoutineStopsWithItsComponent) {
    auto& object = runtime_.CreateGameObject("Crew");
    auto& first = object.AddComponent<Sailor>();
    auto& second = object.AddComponent<Sailor>();
    first.journal = second.journal = &journal_;
    Routine a = first.StartRoutine(first.Patrol());
    Routine b = second.StartRoutine(second.Patrol());
    // Both routines live on the same object, so the second shows that a routine belongs to the
    // component that started it.
    runtime_.DestroyImmediate(first);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_TRUE(b.IsRunning());
}

TEST_F(TaskTest, RoutineOnInactiveObjectIsRefused) {
    auto& object = runtime_.CreateGameObject("Asleep");
    auto& sailor = object.AddComponent<Sailor>();
    sailor.journal = &journal_;
    object.SetActive(false);
    // Patrol is called before StartRoutine can refuse it and has already written step 0, so the
    // test looks at the routine and the log, not at the journal.
    Routine routine = sailor.StartRoutine(sailor.Patrol());
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_TRUE(sink_->Contains("Routine not started", LogLevel::Warning));
}

TEST_F(TaskTest, StoppingARoutineStopsTheTaskItAwaits) {
    auto& object = runtime_.CreateGameObject("Captain");
    auto& sailor = object.AddComponent<Sailor>();
    sailor.journal = &journal_;
    auto outer = [&]() -> Task<> { co_await sailor.Patrol(); };
    Routine routine = sailor.StartRoutine(outer());
    runtime_.Step(0.1f);
    // The routine only awaits the patrol, which does the actual waiting. Stopping must reach
    // through to the inner task, or its wait would stay in the runtime and write step 2.
    routine.Stop();
    runtime_.Step(0.1f);
    EXPECT_THAT(journal_, ElementsAre("Captain.step0", "Captain.step1"));
    EXPECT_EQ(runtime_.waitingCount(), 0u);
}

TEST_F(TaskTest, StartedTaskOutlivesAStoppedRoutineAwaitingIt) {
    auto& object = runtime_.CreateGameObject("Loader");
    auto& sailor = object.AddComponent<Sailor>();
    auto load = [&]() -> Task<> { co_await runtime_.WaitForSeconds(0.25f); };
    Task<> shared = load();
    // StartTask makes the runtime keep the task going on its own, so stopping a routine that
    // merely awaits it does not cancel it, unlike a task awaited by that routine alone.
    runtime_.StartTask(shared, "Loading");
    auto waiter = [&]() -> Task<> { co_await shared; };
    Routine routine = sailor.StartRoutine(waiter());
    runtime_.Step(0.1f);
    routine.Stop();
    // Four more frames bring the total to 0.5 s, well past the 0.25 s the load needs.
    for (int i = 0; i < 4; ++i)
        runtime_.Step(0.1f);
    EXPECT_TRUE(shared.IsDone());
}

TEST_F(TaskTest, RoutineFailureIsLoggedWithTheObjectName) {
    auto& object = runtime_.CreateGameObject("Gunner");
    auto body = [&]() -> Task<> {
        co_await runtime_.NextFrame();
        throw std::runtime_error("out of powder");
    };
    object.AddComponent<Sailor>().StartRoutine(body());
    runtime_.Step(0.1f);
    runtime_.Step(0.1f);
    // No label is passed to StartRoutine; the object's name serves as the log source.
    EXPECT_TRUE(sink_->ContainsFrom("Gunner", "Routine failed: out of powder"));
}

} // namespace
} // namespace engine
