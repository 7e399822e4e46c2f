/*
 * Drives a brain through whole runs and checks what each one leaves behind: the step log, the
 * saved completion, the current-tutorial records, the marker entities and the time scale of the
 * clock. A test builds a world, lets MakeBrain gather the steps while the root is inactive, then
 * fires the FakeTrigger. Control passes from the trigger to the brain and on to the steps, until a
 * step moves on, a state change arrives or an error cancels the run. The world's SetState also
 * delivers events; a test that sets a game result directly has to call DeliverEvents itself before
 * it checks anything.
 */
#include "Engine/Ui/Button.h"
#include "OnboardingWorld.h"
#include "Sources/Features/ContextManagement/Services/ContextService.h"
#include "Sources/Features/Onboarding/Tutorials/Action/WaitForInputTutorialActions.h"
#include "Sources/Features/Onboarding/Tutorials/TutorialTarget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ostrel::Testing {
namespace {

using Log = std::vector<std::string>;

TEST(TutorialBrainTest, ImmediateStepsRunToTheEndInsideTheBegin) {
    OnboardingWorld w;
    // The callback runs inside MakeBrain, so capturing the world by reference is enough. Steps run
    // in the order they are added here.
    TutorialBrain& brain = w.MakeBrain("Intro", [&](engine::GameObject& steps, engine::GameObject&) {
        w.AddFake(steps, "A", true);
        w.AddFake(steps, "B", true);
    });
    Counter finished;
    // Subscribed before the trigger: with two immediate steps the whole run takes place inside
    // Trigger, and a later subscriber would miss its one call.
    auto subscription = brain.onFinished.Subscribe({&finished, &Counter::Add});
    OnboardingWorld::TriggerOf(brain).Trigger();
    // Steps that move on from their begin are not waited on, so they get no end.
    EXPECT_EQ(w.log, (Log{"begin A", "begin B"}));
    // No frame and no event delivery separates the trigger from these checks, so all of it was
    // done before Trigger returned.
    EXPECT_FALSE(brain.IsRunning());
    EXPECT_TRUE(w.Completed("Intro"));
    EXPECT_TRUE(w.contexts.meta().flagSaveRequest());
    EXPECT_EQ(finished.count, 1);
    EXPECT_FALSE(w.contexts.game().hasCurrentTutorial());
    EXPECT_FALSE(w.contexts.game().hasCurrentTutorialAction());
    // The completion does not replace the start marker; both are still there to be counted right
    // after the run.
    EXPECT_EQ(w.Count(GameMatcher::TutorialStarted()), 1);
    EXPECT_EQ(w.Count(GameMatcher::TutorialCompleted()), 1);
    // A finished run switches off both roots, so its interface does not stay on screen.
    EXPECT_FALSE(brain.stepsRoot->activeSelf());
    EXPECT_FALSE(brain.uiRoot->activeSelf());
    for (const auto& step : brain.actions())
        EXPECT_FALSE(step->IsActive()) << step->gameObject().name();
}

TEST(TutorialBrainTest, StepsAreFilteredByTheRunsInputDevice) {
    // Every run is for the touch screen.
    struct Case {
        // `notFor` turns the target round: Gamepad with `notFor` means every device but the
        // gamepad, so it runs on touch, while TouchScreen with `notFor` drops out. All ignores the
        // flag, as the first two rows show.
        TutorialInputTarget target;
        bool notFor;
        bool runs;
    };
    const Case cases[] = {
        {TutorialInputTarget::All, false, true},         {TutorialInputTarget::All, true, true},
        {TutorialInputTarget::TouchScreen, false, true}, {TutorialInputTarget::TouchScreen, true, false},
        {TutorialInputTarget::Gamepad, false, false},    {TutorialInputTarget::Gamepad, true, true},
    };
    for (const Case& c : cases) {
        // A new world for each case, because the completion saved under "Filtered" would make the
        // brain refuse the next run.
        OnboardingWorld w;
        TutorialBrain& brain = w.MakeBrain("Filtered", [&](engine::GameObject& steps, engine::GameObject&) {
            FakeStep& step = w.AddFake(steps, "Only", true);
            step.targetInput = c.target;
            step.notFor = c.notFor;
        });
        OnboardingWorld::TriggerOf(brain).Trigger();
        EXPECT_EQ(!w.log.empty(), c.runs) << static_cast<int>(c.target) << " notFor " << c.notFor;
        // With no applicable step the run ends at once, completed all the same.
        EXPECT_TRUE(w.Completed("Filtered"));
        EXPECT_EQ(brain.InputTarget(), TutorialInputTarget::TouchScreen);
    }
}

TEST(TutorialBrainTest, RefusedBeginsOnlyRaiseFinished) {
    enum class Block { Running, Completed, OtherCurrent, Inactive };
    // Each pass sets up exactly one reason to refuse: the brain's own run is still on, its
    // completion is saved, another brain holds the current tutorial, or its object is inactive.
    for (Block block : {Block::Running, Block::Completed, Block::OtherCurrent, Block::Inactive}) {
        OnboardingWorld w;
        // Both brains get a step that waits. An immediate one would finish the run inside Trigger,
        // and then Running would really test Completed and OtherCurrent would have no current
        // tutorial to collide with.
        TutorialBrain& other = w.MakeBrain("Other", [&](engine::GameObject& steps, engine::GameObject&) {
            w.AddFake(steps, "OtherWait", false);
        });
        TutorialBrain& brain = w.MakeBrain(
            "Main", [&](engine::GameObject& steps, engine::GameObject&) { w.AddFake(steps, "Wait", false); });
        switch (block) {
        case Block::Running:
            OnboardingWorld::TriggerOf(brain).Trigger();
            break;
        case Block::Completed:
            // Completion is stored under "osl.tutorial." plus the brain's unique key, so writing
            // the flag by hand marks "Main" as done without a run.
            w.storage.SetBool("osl.tutorial.Main", true);
            break;
        case Block::OtherCurrent:
            OnboardingWorld::TriggerOf(other).Trigger();
            break;
        case Block::Inactive:
            brain.gameObject().SetActive(false);
            break;
        }
        // Drops the begin that the setup logged in the Running and OtherCurrent cases. An empty
        // log afterwards means the refused trigger neither began a step nor disturbed the run in
        // progress.
        w.log.clear();
        bool called = false;
        // The callback comes even though nothing began, so a caller that waits for the tutorial to
        // be over is not left waiting.
        OnboardingWorld::TriggerOf(brain).TriggerWithCallback([&] { called = true; });
        EXPECT_TRUE(called) << static_cast<int>(block);
        EXPECT_TRUE(w.log.empty()) << static_cast<int>(block);
    }
}

// A tutorial waiting on its second step while the game state changes.
struct WaitingTutorial {
    // One Trigger carries the run past First and stops at Second. A cancel then meets all three
    // kinds of step: one already passed, one waited on and one not reached.
    explicit WaitingTutorial(OnboardingWorld& w, bool multiState = false) {
        brain = &w.MakeBrain("Waiting", [&](engine::GameObject& steps, engine::GameObject&) {
            w.AddFake(steps, "First", true);
            w.AddFake(steps, "Second", false);
            w.AddFake(steps, "Third", false);
        });
        brain->multiGameStateTutorial = multiState;
        // The list counts only together with `multiGameStateTutorial`. With the default false, a
        // change to GameOver cancels the run although GameOver is listed.
        brain->doNotCancelOnStates = {GameState::GameOver};
    }
    // Points at a component owned by the world's runtime, so the world must outlive this struct.
    TutorialBrain* brain = nullptr;
};

TEST(TutorialBrainTest, AStateChangeCancelsTheRunAndUndoesItsFreezeOfTheClock) {
    OnboardingWorld w;
    w.SetState(GameState::Gameplay);
    // 0.5 differs from both the frozen 0 and the normal 1, so the checks at the end can tell a
    // restored scale from a plain reset.
    w.frameTimer.TimeScale(0.5f);
    WaitingTutorial tutorial(w);
    OnboardingWorld::TriggerOf(*tutorial.brain).Trigger();
    EXPECT_EQ(w.frameTimer.TimeScale(), 0.0f);
    ASSERT_TRUE(w.contexts.game().hasCurrentTutorialAction());
    EXPECT_EQ(w.contexts.game().currentTutorialAction().value->gameObject().name(), "Second");
    w.log.clear();
    w.SetState(GameState::GameOver);
    // The step being waited on is ended first, then every step is cancelled in order, including
    // First, which had moved on, and Third, which had not begun.
    EXPECT_EQ(w.log, (Log{"end Second", "cancel First", "cancel Second", "cancel Third"}));
    EXPECT_FALSE(tutorial.brain->IsRunning());
    EXPECT_EQ(w.Count(GameMatcher::TutorialFailed()), 1);
    EXPECT_FALSE(w.Completed("Waiting"));
    EXPECT_FALSE(w.contexts.game().hasCurrentTutorial());
    // The freeze still held: the clock runs at its earlier scale again.
    EXPECT_EQ(w.frameTimer.TimeScale(), 0.5f);
    // The engine keeps a scale of its own beside the game clock's, and the cancel has to bring
    // back both.
    EXPECT_EQ(w.runtime.time().timeScale(), 0.5f);
}

TEST(TutorialBrainTest, ACancelLeavesAClockThatSomeoneElseSetAlone) {
    OnboardingWorld w;
    w.SetState(GameState::Gameplay);
    WaitingTutorial tutorial(w);
    OnboardingWorld::TriggerOf(*tutorial.brain).Trigger();
    // These two writes replace the run's freeze. The cancel must notice that the clock is no
    // longer its own and leave 0.25; putting back the scale from before the run would overwrite
    // what another feature chose.
    w.frameTimer.TimeScale(1.0f); // the pause feature's reset on leaving gameplay
    w.frameTimer.TimeScale(0.25f);
    w.SetState(GameState::MainMenu);
    EXPECT_EQ(w.frameTimer.TimeScale(), 0.25f);
}

TEST(TutorialBrainTest, AMultiStateTutorialSurvivesItsListedStates) {
    OnboardingWorld w;
    // The run starts in the world's initial state, None. GameOver is on the list and is survived;
    // MainMenu is not, so it cancels even a multi-state tutorial.
    WaitingTutorial tutorial(w, true);
    OnboardingWorld::TriggerOf(*tutorial.brain).Trigger();
    w.SetState(GameState::GameOver);
    EXPECT_TRUE(tutorial.brain->IsRunning());
    w.SetState(GameState::MainMenu);
    EXPECT_FALSE(tutorial.brain->IsRunning());
}

TEST(TutorialBrainTest, OnlyTheFirstResultAfterARestartingRunCounts) {
    struct Case {
        GameResult first;
        GameResult second;
        bool completedAfterFirst;
    };
    // A failure as the first result withdraws the completion so the tutorial can be played again.
    // Success and PlayerExit keep it, and they also use up the one result the brain listens for,
    // so the failure after them changes nothing.
    const Case cases[] = {
        {GameResult::Failure, GameResult::Failure, false},
        {GameResult::Success, GameResult::Failure, true},
        {GameResult::PlayerExit, GameResult::Failure, true},
    };
    for (const Case& c : cases) {
        OnboardingWorld w;
        TutorialBrain& brain = w.MakeBrain("Restart", [&](engine::GameObject& steps, engine::GameObject&) {
            w.AddFake(steps, "Only", true);
        });
        // This flag is what lets a failed level take the completion back; the next test leaves it
        // false and sees the completion stay.
        OnboardingWorld::TriggerOf(brain).restart = true;
        OnboardingWorld::TriggerOf(brain).Trigger();
        ASSERT_TRUE(w.Completed("Restart"));
        w.gameState.SetGameResult(c.first);
        // Delivered between the two results, so that they are heard as separate changes.
        w.DeliverEvents();
        EXPECT_EQ(w.Completed("Restart"), c.completedAfterFirst);
        // In the first case the completion is gone by now, so it is written back by hand;
        // otherwise the second failure would have nothing to remove and the last check would prove
        // nothing. In the other cases this rewrites the same value.
        w.storage.SetBool("osl.tutorial.Restart", true);
        w.gameState.SetGameResult(c.second);
        w.DeliverEvents();
        EXPECT_TRUE(w.Completed("Restart")) << "a second result is ignored";
    }
}

TEST(TutorialBrainTest, ARunWithoutARestartingTriggerKeepsItsCompletionOnFailure) {
    OnboardingWorld w;
    TutorialBrain& brain = w.MakeBrain(
        "Kept", [&](engine::GameObject& steps, engine::GameObject&) { w.AddFake(steps, "Only", true); });
    OnboardingWorld::TriggerOf(brain).Trigger();
    w.gameState.SetGameResult(GameResult::Failure);
    w.DeliverEvents();
    EXPECT_TRUE(w.Completed("Kept"));
}

TEST(TutorialBrainTest, AContextResetPutsTheRunsRecordsBack) {
    OnboardingWorld w;
    ContextService contextService(w.runtime.log());
    WaitingTutorial tutorial(w, true);
    tutorial.brain->doNotCancelOnStates = {GameState::PreGameplay, GameState::Gameplay};
    // The reset clears the game context, and with it the current tutorial and its step. The brain
    // still holds its run and writes both records back once the reset is done, so this has to be
    // connected before ResetContext.
    auto connection = contextService.onContextResetDone.Connect(
        [&](ecs::ContextBase&) { tutorial.brain->RestoreCurrentRecords(); });
    OnboardingWorld::TriggerOf(*tutorial.brain).Trigger();
    contextService.ResetContext(w.contexts.game());
    ASSERT_TRUE(w.contexts.game().hasCurrentTutorial());
    EXPECT_EQ(w.contexts.game().currentTutorial().value.Get(), tutorial.brain);
    ASSERT_TRUE(w.contexts.game().hasCurrentTutorialAction());
    // The record names the step being waited on, not the first one: the run is picked up where it
    // stood and not started over.
    EXPECT_EQ(w.contexts.game().currentTutorialAction().value->gameObject().name(), "Second");
    EXPECT_TRUE(tutorial.brain->IsRunning());
}

TEST(TutorialBrainTest, AMissingTargetCancelsTheRunWithAnErrorNamingIt) {
    OnboardingWorld w;
    w.SetState(GameState::Gameplay);
    TutorialBrain& brain = w.MakeBrain("Buy", [&](engine::GameObject& steps, engine::GameObject&) {
        w.AddFake(steps, "Before", true);
        auto& click = w.AddStep<WaitForButtonClickedTutorialAction>(steps, "Click");
        // No target is registered under this key, so the step fails as it begins.
        click.targetKey = "NoSuchButton";
        click.Init(w.onboarding, w.frameTimer);
        w.AddFake(steps, "After", true);
    });
    // The failure stays inside the brain: the caller of Trigger sees a cancelled run and a logged
    // error, not an exception.
    EXPECT_NO_THROW(OnboardingWorld::TriggerOf(brain).Trigger());
    EXPECT_FALSE(brain.IsRunning());
    EXPECT_EQ(w.Count(GameMatcher::TutorialFailed()), 1);
    EXPECT_FALSE(w.Completed("Buy"));
    EXPECT_TRUE(w.logSink->Contains("tutorial 'Buy', step 'Click'", engine::LogLevel::Error));
    EXPECT_TRUE(w.logSink->Contains("NoSuchButton", engine::LogLevel::Error));
    EXPECT_EQ(w.frameTimer.TimeScale(), 1.0f);
    EXPECT_FALSE(brain.uiRoot->activeSelf());
    // The click step is not a FakeStep and writes no log. After was not reached but is cancelled
    // like the others, and Before gets no end because it moved on from its begin.
    EXPECT_EQ(w.log, (Log{"begin Before", "cancel Before", "cancel After"}));
}

TEST(TutorialBrainTest, ATargetDestroyedWhileWaitedOnCancelsTheRun) {
    OnboardingWorld w;
    engine::GameObject& button = w.runtime.CreateGameObject("BuyButton");
    button.AddComponent<engine::Button>();
    auto& target = button.AddComponent<TutorialTarget>();
    // The step finds its button by this string and holds no reference to it, so it must equal the
    // step's `targetKey`.
    target.key = "Buy";
    target.Init(w.onboarding);
    TutorialBrain& brain = w.MakeBrain("Buy", [&](engine::GameObject& steps, engine::GameObject&) {
        auto& click = w.AddStep<WaitForButtonClickedTutorialAction>(steps, "Click");
        click.targetKey = "Buy";
        click.Init(w.onboarding, w.frameTimer);
    });
    OnboardingWorld::TriggerOf(brain).Trigger();
    ASSERT_TRUE(brain.IsRunning());
    // Destroyed at once and not at the end of a frame, so the cancel has already happened when
    // this returns. The button stands outside the tutorial's root, so the brain and its steps
    // survive it.
    w.runtime.DestroyImmediate(button);
    EXPECT_FALSE(brain.IsRunning());
    EXPECT_FALSE(w.onboarding.IsTutorialTargetRegistered("Buy"));
    // Losing a target in the middle of a run is logged as a warning, while a target that cannot be
    // found at the start is an error.
    EXPECT_TRUE(w.logSink->Contains("destroyed", engine::LogLevel::Warning));
}

TEST(TutorialBrainTest, AClickThatResumesTimeLeavesTheClockRunningAfterTheRun) {
    OnboardingWorld w;
    w.SetState(GameState::Gameplay);
    engine::GameObject& button = w.runtime.CreateGameObject("BuyButton");
    auto& toolkit = button.AddComponent<engine::Button>();
    auto& target = button.AddComponent<TutorialTarget>();
    target.key = "Buy";
    target.Init(w.onboarding);
    TutorialBrain& brain = w.MakeBrain("Buy", [&](engine::GameObject& steps, engine::GameObject&) {
        auto& click = w.AddStep<WaitForButtonClickedTutorialAction>(steps, "Click");
        click.targetKey = "Buy";
        click.Init(w.onboarding, w.frameTimer);
        w.AddFake(steps, "Later", false);
    });
    OnboardingWorld::TriggerOf(brain).Trigger();
    EXPECT_EQ(w.frameTimer.TimeScale(), 0.0f);
    // The press moves the run on and releases the freeze within the same call, so Later is waited
    // on with the clock running.
    toolkit.Press();
    EXPECT_EQ(w.frameTimer.TimeScale(), 1.0f);
    EXPECT_EQ(w.contexts.game().currentTutorialAction().value->gameObject().name(), "Later");
    // The scale is 0 again, the same value as the run's own freeze, but set by someone else.
    // Comparing numbers would not tell them apart: the cancel must know that the click already
    // gave the freeze up, or it would start a clock that another feature stopped.
    w.frameTimer.TimeScale(0.0f); // the merge window, say
    w.SetState(GameState::GameOver);
    EXPECT_EQ(w.frameTimer.TimeScale(), 0.0f);
}

} // namespace
} // namespace Ostrel::Testing
