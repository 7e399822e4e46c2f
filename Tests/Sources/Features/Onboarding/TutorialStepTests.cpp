/*
 * Runs the real step types inside a brain, placed among fake steps whose log shows when the run
 * moves on. Steps that need services get them through Init in the setup callback, before the brain
 * itself is initialised and its root is switched on. Time passes only through Frames, which
 * delivers events and then steps the runtime by a sixtieth of a second, so timed steps can be
 * checked on either side of their limit. State changes and found objects reach the steps when
 * events are delivered.
 */
#include "Engine/Ui/CanvasGroup.h"
#include "OnboardingWorld.h"
#include "Sources/Features/Onboarding/Tutorials/Action/ImmediateTutorialActions.h"
#include "Sources/Features/Onboarding/Tutorials/Action/ShowHideUITutorialActions.h"
#include "Sources/Features/Onboarding/Tutorials/Action/WaitForInputTutorialActions.h"
#include "Sources/Features/Onboarding/Tutorials/Action/WaitTutorialAction.h"
#include "Sources/Features/Onboarding/Tutorials/TutorialTarget.h"
#include "Sources/Features/SceneObjectEntity/SceneObjectEntity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ostrel::Testing {
namespace {

using Log = std::vector<std::string>;

TEST(TutorialStepTest, HideFadesOutInRealTimeWhileTheClockIsFrozen) {
    OnboardingWorld w;
    w.SetState(GameState::Gameplay);
    // Filled in by the callback, which has run by the time MakeBrain returns, so it can be used
    // from then on.
    engine::CanvasGroup* group = nullptr;
    TutorialBrain& brain = w.MakeBrain("Fade", [&](engine::GameObject& steps, engine::GameObject& ui) {
        group = &ui.AddComponent<engine::CanvasGroup>();
        w.AddStep<ShowUITutorialAction>(steps, "Show").ui = engine::Ref<engine::CanvasGroup>(*group);
        w.AddFake(steps, "Wait", false);
        w.AddStep<HideUITutorialAction>(steps, "Hide").ui = engine::Ref<engine::CanvasGroup>(*group);
        w.AddFake(steps, "After", false);
        // The `true` takes in inactive objects. The root is still switched off while this callback
        // runs, so a search of active objects alone would find no step and leave them without the
        // tween manager.
        for (auto* step : steps.GetComponentsInChildren<ShowUITutorialAction>(true))
            step->Init(&w.tweens.manager());
        for (auto* step : steps.GetComponentsInChildren<HideUITutorialAction>(true))
            step->Init(&w.tweens.manager());
    });
    OnboardingWorld::TriggerOf(brain).Trigger();
    ASSERT_EQ(w.frameTimer.TimeScale(), 0.0f);
    // The group takes input from the moment the show begins, before any frame has moved the fade.
    EXPECT_TRUE(group->interactable);
    EXPECT_TRUE(group->blocksRaycasts);
    w.Frames(40); // 0.67 s: shown, and moved on 0.1 s after the show
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    // Show is not a fake step and leaves no entry, so this one begin is the proof that it moved on
    // by itself while the clock stood at 0.
    ASSERT_EQ(w.log, (Log{"begin Wait"}));
    brain.NextAction(); // the wait is over: the hide moves on at once
    EXPECT_EQ(w.log.back(), "begin After");
    // The hide has moved on but its fade has only begun, and the group stays usable until that is
    // over. The fade therefore outlives the step that started it.
    EXPECT_TRUE(group->interactable);
    w.Frames(15); // 0.25 s
    EXPECT_GT(group->alpha, 0.0f);
    EXPECT_TRUE(group->blocksRaycasts);
    // 15 and 20 frames make 35, about 0.58 s, just past the half second of the fade. Input is
    // switched off together with the last of the alpha.
    w.Frames(20); // past 0.5 s
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
}

TEST(TutorialStepTest, ShowAsTheLastStepEndsTheRunATenthOfASecondLater) {
    OnboardingWorld w;
    TutorialBrain& brain = w.MakeBrain("ShowLast", [&](engine::GameObject& steps, engine::GameObject& ui) {
        auto& group = ui.AddComponent<engine::CanvasGroup>();
        // Init is not called, so this show is given no tween manager; its move on after a tenth of
        // a second does not depend on one.
        w.AddStep<ShowUITutorialAction>(steps, "Show").ui = engine::Ref<engine::CanvasGroup>(group);
    });
    OnboardingWorld::TriggerOf(brain).Trigger();
    w.Frames(3); // 0.05 s
    EXPECT_TRUE(brain.IsRunning());
    // Eight frames in all, about 0.13 s. The run ends on the delay alone and does not wait as long
    // as a full fade would take.
    w.Frames(5); // 0.13 s
    EXPECT_FALSE(brain.IsRunning());
    EXPECT_TRUE(w.Completed("ShowLast"));
}

TEST(TutorialStepTest, AWaitOutlivedByItsRunDoesNotAdvance) {
    OnboardingWorld w;
    Counter finished;
    TutorialBrain& brain = w.MakeBrain("Waits", [&](engine::GameObject& steps, engine::GameObject&) {
        w.AddStep<WaitTutorialAction>(steps, "Wait").time = 0.5f;
        w.AddFake(steps, "After", false);
    });
    // `onFinished` is raised by a cancel as well as by a completion, so a count of one after the
    // state change is the cancel.
    auto subscription = brain.onFinished.Subscribe({&finished, &Counter::Add});
    OnboardingWorld::TriggerOf(brain).Trigger();
    w.SetState(GameState::MainMenu); // cancels
    ASSERT_EQ(finished.count, 1);
    // A full second, twice the wait. A timer left over from the cancelled run would have begun
    // After or raised finished again by now.
    w.Frames(60);
    // After was not begun but is cancelled with the rest; the wait step itself does not write to
    // the log.
    EXPECT_EQ(w.log, (Log{"cancel After"}));
    EXPECT_FALSE(w.Completed("Waits"));
    EXPECT_EQ(finished.count, 1);
}

TEST(TutorialStepTest, AWaitMovesOnAfterItsRealTimeEvenWhileFrozen) {
    OnboardingWorld w;
    w.SetState(GameState::Gameplay);
    TutorialBrain& brain = w.MakeBrain("Waits", [&](engine::GameObject& steps, engine::GameObject&) {
        w.AddStep<WaitTutorialAction>(steps, "Wait").time = 0.5f;
        w.AddFake(steps, "After", false);
    });
    OnboardingWorld::TriggerOf(brain).Trigger();
    // 25 frames are about 0.42 s and 35 are about 0.58 s. The checks keep clear of frame 30, where
    // rounding of the summed deltas would decide the outcome.
    w.Frames(25);
    EXPECT_TRUE(w.log.empty());
    w.Frames(10);
    EXPECT_EQ(w.log, (Log{"begin After"}));
}

TEST(TutorialStepTest, AWaitForAStateChangeIsOvertakenByTheCancelOfAnOrdinaryTutorial) {
    OnboardingWorld w;
    TutorialBrain& brain = w.MakeBrain("States", [&](engine::GameObject& steps, engine::GameObject&) {
        // Init runs here, inside the callback, and MakeBrain initialises the brain only
        // afterwards. That order puts the step's listener ahead of the brain's; the log below
        // depends on it.
        w.AddStep<WaitForGameStateChangeTutorialAction>(steps, "State").Init(w.contexts);
        w.AddFake(steps, "After", false);
    });
    OnboardingWorld::TriggerOf(brain).Trigger();
    w.SetState(GameState::MainMenu);
    // Whichever listener hears the change first decides; here the step was
    // injected first and moves on, then the brain cancels the run.
    EXPECT_FALSE(brain.IsRunning());
    // The step hears MainMenu and begins After; the brain hears the same change and ends and
    // cancels the step that has just begun. With the listeners the other way round After would
    // only be cancelled.
    EXPECT_EQ(w.log, (Log{"begin After", "end After", "cancel After"}));
    EXPECT_FALSE(w.Completed("States"));
}

TEST(TutorialStepTest, AWaitForAStateChangeMovesAMultiStateTutorialOn) {
    OnboardingWorld w;
    TutorialBrain& brain = w.MakeBrain("States", [&](engine::GameObject& steps, engine::GameObject&) {
        w.AddStep<WaitForGameStateChangeTutorialAction>(steps, "State").Init(w.contexts);
        w.AddFake(steps, "After", false);
    });
    // Set after MakeBrain but before the trigger, so the brain goes by these values when the
    // change arrives. MainMenu now only moves the step on, and the run stays at After.
    brain.multiGameStateTutorial = true;
    brain.doNotCancelOnStates = {GameState::MainMenu};
    OnboardingWorld::TriggerOf(brain).Trigger();
    w.SetState(GameState::MainMenu);
    EXPECT_EQ(w.log, (Log{"begin After"}));
    EXPECT_TRUE(brain.IsRunning());
}

// A hidden object with its scene-object bridge and a tutorial target on it.
GameEntity* MakeFoundTarget(OnboardingWorld& w, const std::string& key) {
    engine::GameObject& object = w.runtime.CreateGameObject(key);
    auto& bridge = object.AddComponent<SceneObjectEntity>();
    bridge.Init(w.contexts, w.processors);
    auto& target = object.AddComponent<TutorialTarget>();
    target.key = key;
    target.Init(w.onboarding);
    w.Frames(1); // the bridge makes its entity when it starts
    // Asked for only after that frame, since there is no entity before it. It belongs to the game
    // context, so the caller must not delete it.
    return target.Entity();
}

TEST(TutorialStepTest, AFoundObjectCountsOnlyWhileItsStepIsWaitedOn) {
    OnboardingWorld w;
    w.SetState(GameState::Gameplay);
    GameEntity* found = MakeFoundTarget(w, "Chest");
    ASSERT_NE(found, nullptr);
    GameEntity& hidden = *found;
    TutorialBrain& brain = w.MakeBrain("Find", [&](engine::GameObject& steps, engine::GameObject&) {
        w.AddFake(steps, "Before", false);
        auto& find = w.AddStep<WaitForFoundObjectTutorialAction>(steps, "Find");
        find.targetKey = "Chest";
        find.Init(w.onboarding, w.frameTimer, w.contexts);
        w.AddFake(steps, "After", false);
    });
    // Out of turn: before the run, and while another step is waited on.
    hidden.isFound(true);
    w.DeliverEvents();
    EXPECT_FALSE(w.Completed("Find"));
    // Cleared so that the next `isFound(true)` is a real change again and raises its event.
    hidden.isFound(false);
    OnboardingWorld::TriggerOf(brain).Trigger();
    hidden.isFound(true);
    w.DeliverEvents();
    // The object was found while Before was waited on: the run does not skip ahead.
    EXPECT_EQ(w.log, (Log{"begin Before"}));
    hidden.isFound(false);
    brain.NextAction();
    // The earlier find is not remembered either. The run now stands at Find with the clock still
    // frozen and needs a fresh find to go on.
    EXPECT_EQ(w.frameTimer.TimeScale(), 0.0f);
    hidden.isFound(true);
    w.DeliverEvents();
    EXPECT_EQ(w.log.back(), "begin After");
    // Being found also releases the freeze, so After is waited on with the clock running.
    EXPECT_EQ(w.frameTimer.TimeScale(), 1.0f);
}

TEST(TutorialStepTest, SetTimeScaleHandsTheEngineBackTheGameClocksScale) {
    // With the clock at 1, a step that simply reset the engine to 1 would pass too. The pass with
    // 0 shows that the engine is given the game clock's own scale.
    for (float gameClock : {1.0f, 0.0f}) {
        OnboardingWorld w;
        TutorialBrain& brain = w.MakeBrain("Scale", [&](engine::GameObject& steps, engine::GameObject&) {
            auto& scale = w.AddStep<SetTimeScaleTutorialAction>(steps, "Scale");
            scale.scale = 0.0f;
            scale.Init(&w.frameTimer);
            w.AddFake(steps, "Wait", false);
        });
        w.frameTimer.TimeScale(gameClock);
        OnboardingWorld::TriggerOf(brain).Trigger();
        // The step writes to the engine's scale and leaves the game clock alone: in the first pass
        // the engine stands at 0 while the clock still says 1. The run starts in None, where it
        // does not freeze the clock itself.
        EXPECT_EQ(w.runtime.time().timeScale(), 0.0f);
        EXPECT_EQ(w.frameTimer.TimeScale(), gameClock);
        brain.NextAction(); // the end deactivates the steps
        EXPECT_EQ(w.runtime.time().timeScale(), gameClock);
    }
}

TEST(TutorialStepTest, ASubmitStepWithoutItsButtonCancelsWithTheKnownMessage) {
    OnboardingWorld w;
    TutorialBrain& brain = w.MakeBrain("Submit", [&](engine::GameObject& steps, engine::GameObject&) {
        // Contexts are injected but no button is assigned, so the step fails when it begins.
        w.AddStep<WaitForButtonSubmitTutorialAction>(steps, "Submit").Init(w.contexts);
    });
    // As with a missing target, the brain turns the failure into a cancel and an error in the log.
    EXPECT_NO_THROW(OnboardingWorld::TriggerOf(brain).Trigger());
    EXPECT_FALSE(brain.IsRunning());
    EXPECT_TRUE(
        w.logSink->Contains("Referenced button is null! Tutorial: 'Submit'", engine::LogLevel::Error));
}

TEST(TutorialStepTest, SaveAsCompletedKeepsTheCompletionThroughACancel) {
    OnboardingWorld w;
    TutorialBrain& brain = w.MakeBrain("Saved", [&](engine::GameObject& steps, engine::GameObject&) {
        w.AddStep<SaveTutorialAsCompletedAndContinueTutorialAction>(steps, "Save");
        w.AddFake(steps, "Wait", false);
    });
    OnboardingWorld::TriggerOf(brain).Trigger();
    // Already saved while the run still waits on the next step. A cancel elsewhere leaves a
    // tutorial uncompleted; here it must not take back what the step has written.
    EXPECT_TRUE(w.Completed("Saved"));
    w.SetState(GameState::MainMenu);
    EXPECT_TRUE(w.Completed("Saved"));
}

} // namespace
} // namespace Ostrel::Testing
