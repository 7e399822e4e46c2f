/*
 * Carries out the tutorial steps that finish within OnBegin: each makes its one change and calls
 * Next, and only the button step can fail the run instead. Window and panel steps do not touch the
 * ui themselves but create a request entity in the input context for others to handle.
 * Dependencies arrive through Inject, and most steps still move on when theirs is missing.
 */
#include "Sources/Features/Onboarding/Tutorials/Action/ImmediateTutorialActions.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Scene/SceneFields.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/Onboarding/Services/OnboardingService.h"
#include "Sources/Features/Onboarding/Tutorials/TutorialBrain.h"
#include "Sources/Features/Onboarding/Tutorials/TutorialTarget.h"
#include "Sources/Features/Ui/Buttons/ButtonWrapper.h"

namespace Ostrel {

void UiRequestTutorialAction::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>());
}

// Looks the entity up at the time of the call, so the reference is resolved when the step begins
// and not when it is injected.
UiEntity* UiRequestTutorialAction::Referenced() const {
    return _contexts != nullptr ? panelRef.Entity(*_contexts) : nullptr;
}

void CloseWindowTutorialAction::DescribeFields(engine::FieldTable<CloseWindowTutorialAction>& fields) {
    // Inherits from TutorialAction, as the direct base UiRequestTutorialAction describes no
    // fields; that is why each derived step adds panelRef itself.
    fields.Inherit<TutorialAction>();
    fields.Add("panelRef", &CloseWindowTutorialAction::panelRef, "The window to close");
}

void CloseWindowTutorialAction::OnBegin() {
    if (_contexts != nullptr)
        _contexts->input().CreateEntity()->AddWindowCloseRequest(Referenced());
    // Called with or without contexts, so a step that was not injected is passed over and does not
    // stall the tutorial. It also does not wait for the window to close.
    Next();
}

void OpenWindowTutorialAction::DescribeFields(engine::FieldTable<OpenWindowTutorialAction>& fields) {
    fields.Inherit<TutorialAction>();
    fields.Add("panelRef", &OpenWindowTutorialAction::panelRef, "The window to open");
}

void OpenWindowTutorialAction::OnBegin() {
    // Differs from the closing step only in the component put on the new entity.
    if (_contexts != nullptr)
        _contexts->input().CreateEntity()->AddWindowOpenRequest(Referenced());
    Next();
}

void OpenPanelTutorialAction::DescribeFields(engine::FieldTable<OpenPanelTutorialAction>& fields) {
    fields.Inherit<TutorialAction>();
    fields.Add("panelRef", &OpenPanelTutorialAction::panelRef, "The panel to open");
}

void OpenPanelTutorialAction::OnBegin() {
    // Panels have a request component of their own, apart from the window ones.
    if (_contexts != nullptr)
        _contexts->input().CreateEntity()->AddPanelOpenRequest(Referenced());
    Next();
}

void EnableButtonTutorialAction::DescribeFields(engine::FieldTable<EnableButtonTutorialAction>& fields) {
    fields.Inherit<TutorialAction>();
    fields.Add("targetKey", &EnableButtonTutorialAction::targetKey);
}

void EnableButtonTutorialAction::Inject(engine::InjectContext& context) {
    Init(context.Resolve<OnboardingService>());
}

void EnableButtonTutorialAction::OnBegin() {
    // Three lookups fall through to one null button: no service or no target under the key, then
    // no object, then no ButtonWrapper on it. They all end in the same failure below.
    TutorialTarget* target = _onboarding != nullptr ? _onboarding->GetTutorialTarget(targetKey) : nullptr;
    engine::GameObject* object = target != nullptr ? &target->gameObject() : nullptr;
    auto* button = object != nullptr ? object->GetComponent<ButtonWrapper>() : nullptr;
    if (button == nullptr) {
        FailRun("no button is registered under", targetKey);
        // Returns without Next, because the run has failed and must not go on to the following
        // step.
        return;
    }
    button->Interactable(true);
    Next();
}

void UnselectCurrentButtonTutorialAction::DescribeFields(
    engine::FieldTable<UnselectCurrentButtonTutorialAction>& fields) {
    fields.Inherit<TutorialAction>();
}

void UnselectCurrentButtonTutorialAction::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>());
}

void UnselectCurrentButtonTutorialAction::OnBegin() {
    // Writes the flag only when it is set, so nothing changes if no button is selected.
    if (_contexts != nullptr && _contexts->ui().isSelectedButton())
        _contexts->ui().isSelectedButton(false);
    Next();
}

void SaveTutorialAsCompletedAndContinueTutorialAction::DescribeFields(
    engine::FieldTable<SaveTutorialAsCompletedAndContinueTutorialAction>& fields) {
    fields.Inherit<TutorialAction>();
}

void SaveTutorialAsCompletedAndContinueTutorialAction::OnBegin() {
    // Completion is stored before Next, since moving on may start further steps. A step without a
    // brain stores nothing and still moves on.
    if (TutorialBrain* owner = brain())
        owner->SetCompleted();
    Next();
}

void SetTimeScaleTutorialAction::DescribeFields(engine::FieldTable<SetTimeScaleTutorialAction>& fields) {
    fields.Inherit<TutorialAction>();
    fields.Add("scale", &SetTimeScaleTutorialAction::scale, "The engine's time scale while it runs");
}

void SetTimeScaleTutorialAction::Inject(engine::InjectContext& context) {
    // The game clock is optional, hence TryResolve: without it OnDisable falls back to a scale of
    // 1.
    Init(context.TryResolve<FrameTimer>());
}

void SetTimeScaleTutorialAction::OnBegin() {
    runtime().time().SetTimeScale(scale);
    Next();
}

void SetTimeScaleTutorialAction::OnDisable() {
    runtime().time().SetTimeScale(_frameTimer != nullptr ? _frameTimer->TimeScale() : 1.0f);
}

} // namespace Ostrel
