/*
 * Checks the registry of tutorial targets, the question whether gameplay input is allowed during a
 * tutorial, and the console commands for tutorials. Each test builds its own world, adds brains
 * with their steps and starts them through a trigger or a console command. Completion is kept in
 * storage under "osl.tutorial." followed by the brain's key, and the tests set these flags
 * directly to stand for finished tutorials.
 */
#include "Engine/Console/Console.h"
#include "OnboardingWorld.h"
#include "Sources/Features/Onboarding/Services/OnboardingConsoleCommands.h"
#include "Sources/Features/Onboarding/Systems/OnboardingSystems.h"
#include "Sources/Features/Onboarding/Tutorials/Action/WaitTutorialAction.h"
#include "Sources/Features/Onboarding/Tutorials/Triggers/LevelTutorialTriggers.h"
#include "Sources/Features/Onboarding/Tutorials/TutorialTarget.h"

#include <gtest/gtest.h>

#include <string>

namespace Ostrel::Testing {
namespace {

// The key is set before Init, so that the target registers under it and not under an empty one.
TutorialTarget& MakeTarget(OnboardingWorld& w, const std::string& key) {
    engine::GameObject& object = w.runtime.CreateGameObject("Target " + key);
    auto& target = object.AddComponent<TutorialTarget>();
    target.key = key;
    target.Init(w.onboarding);
    return target;
}

TEST(OnboardingServiceTest, TargetsRegisterBeforeTheRegistryInitialisesAndSurviveIt) {
    OnboardingWorld w;
    TutorialTarget& early = MakeTarget(w, "Buy");
    TutorialTargetsRegistryInitSystem(w.contexts).Initialize();
    EXPECT_EQ(w.onboarding.GetTutorialTarget("Buy"), &early);
    // The later of two targets under one key wins; destroying either drops the key.
    TutorialTarget& later = MakeTarget(w, "Buy");
    EXPECT_EQ(w.onboarding.GetTutorialTarget("Buy"), &later);
    // The immediate form is used so that the key is already dropped when the next line asks for
    // it, with no step in between.
    w.runtime.DestroyImmediate(early.gameObject());
    EXPECT_FALSE(w.onboarding.IsTutorialTargetRegistered("Buy"));
    EXPECT_EQ(w.onboarding.GetTutorialTarget("Buy"), nullptr);
    // An empty key is never registered.
    TutorialTarget& unnamed = MakeTarget(w, "");
    EXPECT_FALSE(unnamed.IsRegistered());
    EXPECT_FALSE(w.onboarding.IsTutorialTargetRegistered(""));
}

TEST(OnboardingServiceTest, GameplayInputIsAllowedOnlyByAWaitThatSaysSo) {
    OnboardingWorld w;
    // With no tutorial running, input is allowed.
    EXPECT_TRUE(w.onboarding.ShouldCurrentTutorialActionAllowGameplayInput());
    for (bool allow : {false, true}) {
        // Each pass needs a fresh world, or the tutorial started with the first value would still
        // be there for the second.
        OnboardingWorld world;
        TutorialBrain& brain = world.MakeBrain("Wait", [&](engine::GameObject& steps, engine::GameObject&) {
            auto& wait = world.AddStep<WaitTutorialAction>(steps, "Wait");
            wait.allowGameplay = allow;
        });
        OnboardingWorld::TriggerOf(brain).Trigger();
        EXPECT_EQ(world.onboarding.ShouldCurrentTutorialActionAllowGameplayInput(), allow);
    }
}

struct ConsoleWorld : OnboardingWorld {
    // The commands take the console, so it must be declared first; it then also outlives them on
    // destruction.
    engine::Console console;
    OnboardingConsoleCommands commands{storage, onboarding, runtime, console};
};

TEST(OnboardingConsoleTest, ResetsStoreFalseEvenForKeysNoTutorialHas) {
    ConsoleWorld w;
    w.MakeBrain("A", [&](engine::GameObject& steps, engine::GameObject&) { w.AddFake(steps, "Step", true); });
    w.MakeBrain("B", [&](engine::GameObject& steps, engine::GameObject&) { w.AddFake(steps, "Step", true); });
    w.storage.SetBool("osl.tutorial.A", true);
    w.storage.SetBool("osl.tutorial.B", true);
    ASSERT_TRUE(w.console.Execute("TutorialReset Unknown"));
    EXPECT_TRUE(w.storage.HasKey("osl.tutorial.Unknown"));
    // The default passed here is true, so a false answer can only come from a stored value and not
    // from a missing key.
    EXPECT_FALSE(w.storage.GetBool("osl.tutorial.Unknown", true));
    // The list follows the tutorials that exist and not the stored keys, so Unknown does not
    // appear although it now has a flag.
    EXPECT_EQ(w.console.Execute("TutorialsList").output, "A: completed\nB: completed");
    ASSERT_TRUE(w.console.Execute("TutorialResetAll"));
    EXPECT_EQ(w.console.Execute("TutorialsList").output, "A: not completed\nB: not completed");
    // No save is requested: the flags reach the disk with the next save.
    EXPECT_FALSE(w.contexts.meta().flagSaveRequest());
}

TEST(OnboardingConsoleTest, TutorialRunSkipsEveryCheckAndTheFreeze) {
    ConsoleWorld w;
    w.SetState(GameState::Gameplay);
    TutorialBrain& brain = w.MakeBrain(
        "Done", [&](engine::GameObject& steps, engine::GameObject&) { w.AddFake(steps, "Wait", false); });
    // The tutorial is marked as completed beforehand, and the command starts it all the same.
    w.storage.SetBool("osl.tutorial.Done", true);
    ASSERT_TRUE(w.console.Execute("TutorialRun Done"));
    EXPECT_TRUE(brain.IsRunning());
    // The time scale stays at 1, so a start from the console does not stop the game.
    EXPECT_EQ(w.frameTimer.TimeScale(), 1.0f);
    EXPECT_EQ(w.console.Execute("TutorialRun Nobody").output, "no tutorial has the key Nobody");
}

TEST(OnboardingConsoleTest, TheTestTriggerStartsItsTutorialFromTheConsole) {
    ConsoleWorld w;
    TutorialBrain& brain = w.MakeBrain(
        "Test", [&](engine::GameObject& steps, engine::GameObject&) { w.AddFake(steps, "Wait", false); });
    // The trigger sits on the brain's own object, which is how the command finds the tutorial to
    // start. It is given the console before the command is run.
    brain.gameObject().AddComponent<TestTutorialTrigger>().Init(w.console);
    ASSERT_TRUE(w.console.Execute("TriggerTestTutorial"));
    EXPECT_TRUE(brain.IsRunning());
}

} // namespace
} // namespace Ostrel::Testing
