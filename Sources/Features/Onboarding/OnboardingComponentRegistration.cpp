/*
 * Fills the component registry with the tutorials' behaviours, pairing each type with the string
 * that scene data uses for it. It holds no state, and the entries do not refer to one another.
 */
#include "Sources/Features/Onboarding/OnboardingComponentRegistration.h"

#include "Engine/Scene/ComponentRegistry.h"
#include "Sources/Features/Onboarding/Tutorials/Action/ImmediateTutorialActions.h"
#include "Sources/Features/Onboarding/Tutorials/Action/ShowHideUITutorialActions.h"
#include "Sources/Features/Onboarding/Tutorials/Action/WaitForInputTutorialActions.h"
#include "Sources/Features/Onboarding/Tutorials/Action/WaitForWindowTutorialActions.h"
#include "Sources/Features/Onboarding/Tutorials/Action/WaitTutorialAction.h"
#include "Sources/Features/Onboarding/Tutorials/Triggers/GameplayTutorialTriggers.h"
#include "Sources/Features/Onboarding/Tutorials/Triggers/LevelTutorialTriggers.h"
#include "Sources/Features/Onboarding/Tutorials/TutorialAction.h"
#include "Sources/Features/Onboarding/Tutorials/TutorialBrain.h"
#include "Sources/Features/Onboarding/Tutorials/TutorialTarget.h"
#include "Sources/Features/Onboarding/Tutorials/Views/ButtonLocalizeLabel.h"
#include "Sources/Features/Onboarding/Tutorials/Views/OnboardingDropParticles.h"
#include "Sources/Features/Onboarding/Tutorials/Views/TutorialViews.h"
#include "Sources/Features/Onboarding/Tutorials/Views/UnmaskTutorialTargetWidget.h"

namespace Ostrel {

// The string is what ties scene data to a type. Renaming a class needs no change to its string,
// while changing a string cuts off the scenes that still use the old one. A new behaviour needs a
// line here before scene data can name it.
void RegisterOnboardingComponents(engine::ComponentRegistry& components) {
    components.Register<TutorialBrain>("TutorialBrain");
    // Steps find these objects by key through OnboardingService, as EnableButtonTutorialAction
    // does with its targetKey.
    components.Register<TutorialTarget>("TutorialTarget");
    // The base step is registered under its own name too, beside the steps derived from it.
    components.Register<TutorialAction>("TutorialAction");
    // This step and the next two share the base UiRequestTutorialAction, which has no entry: its
    // constructors are protected, so it exists only as part of a derived step.
    components.Register<CloseWindowTutorialAction>("CloseWindowTutorialAction");
    components.Register<OpenWindowTutorialAction>("OpenWindowTutorialAction");
    components.Register<OpenPanelTutorialAction>("OpenPanelTutorialAction");
    components.Register<EnableButtonTutorialAction>("EnableButtonTutorialAction");
    components.Register<UnselectCurrentButtonTutorialAction>("UnselectCurrentButtonTutorialAction");
    // Unlike the steps around it, this one changes the stored progress of the tutorial.
    components.Register<SaveTutorialAsCompletedAndContinueTutorialAction>(
        "SaveTutorialAsCompletedAndContinueTutorialAction");
    // Its effect outlasts its turn: the time scale is put back in OnDisable and not when the step
    // moves on.
    components.Register<SetTimeScaleTutorialAction>("SetTimeScaleTutorialAction");
    components.Register<ShowUITutorialAction>("ShowUITutorialAction");
    components.Register<HideUITutorialAction>("HideUITutorialAction");
    // OnboardingService tests the current step for this very type: a step that is not a
    // WaitTutorialAction keeps gameplay input blocked, and one that is decides by its
    // allowGameplay flag.
    components.Register<WaitTutorialAction>("WaitTutorialAction");
    components.Register<WaitForAnyInputTutorialAction>("WaitForAnyInputTutorialAction");
    components.Register<WaitForButtonClickedTutorialAction>("WaitForButtonClickedTutorialAction");
    components.Register<WaitForButtonSubmitTutorialAction>("WaitForButtonSubmitTutorialAction");
    components.Register<WaitForFoundObjectTutorialAction>("WaitForFoundObjectTutorialAction");
    components.Register<WaitForGameStateChangeTutorialAction>("WaitForGameStateChangeTutorialAction");
    components.Register<WaitForPanelOpenedTutorialAction>("WaitForPanelOpenedTutorialAction");
    components.Register<WaitForWindowOpenedTutorialAction>("WaitForWindowOpenedTutorialAction");
    components.Register<WaitForWindowClosedTutorialAction>("WaitForWindowClosedTutorialAction");
    components.Register<ProgressionTutorialTrigger>("ProgressionTutorialTrigger");
    components.Register<TestTutorialTrigger>("TestTutorialTrigger");
    components.Register<OnCurrentMenuPanelTutorialTrigger>("OnCurrentMenuPanelTutorialTrigger");
    components.Register<FirstUnitBuyTutorialTrigger>("FirstUnitBuyTutorialTrigger");
    components.Register<HiddenObjectTutorialTrigger>("HiddenObjectTutorialTrigger");
    components.Register<TutorialLabel>("TutorialLabel");
    components.Register<OnboardingDropParticles>("OnboardingDropParticles");
    components.Register<ButtonLocalizeLabel>("ButtonLocalizeLabel");
    components.Register<TutorialInputTargetEnabler>("TutorialInputTargetEnabler");
    components.Register<TutorialVisibilityView>("TutorialVisibilityView");
    components.Register<UnmaskTutorialTargetWidget>("UnmaskTutorialTargetWidget");
}

} // namespace Ostrel
