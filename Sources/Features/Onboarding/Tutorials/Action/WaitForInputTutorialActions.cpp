/*
 * Holds a tutorial on a step until the player or the game does something, then calls Next. Inject
 * hands each step its services; the button steps look up their button and subscribe in OnBegin,
 * while the found-object and game-state steps listen from Init on and so check IsActive before
 * they react. A step that can't find what it waits on, or sees its target destroyed, ends through
 * FailRun instead. Subscriptions point back at the step, so they are dropped in OnEnd or
 * OnDestroy.
 */
#include "Sources/Features/Onboarding/Tutorials/Action/WaitForInputTutorialActions.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Input/InputActions.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Ui/Button.h"
#include "Input/PlayerInputActions.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/Onboarding/Services/OnboardingService.h"
#include "Sources/Features/Onboarding/Tutorials/TutorialBrain.h"
#include "Sources/Features/Onboarding/Tutorials/TutorialTarget.h"
#include "Sources/Features/Ui/Buttons/ButtonWrapper.h"

namespace Ostrel {

namespace {

// Sets the clock to normal speed before the brain hears of it, so the brain's handler runs with
// time already restored. Either pointer may be null and is then skipped.
void ResumeTime(TutorialBrain* brain, FrameTimer* frameTimer) {
    if (frameTimer != nullptr)
        frameTimer->TimeScale(1.0f);
    if (brain != nullptr)
        brain->OnTimeResumed();
}

} // namespace

// WaitForAnyInputTutorialAction

void WaitForAnyInputTutorialAction::DescribeFields(
    engine::FieldTable<WaitForAnyInputTutorialAction>& fields) {
    fields.Inherit<TutorialAction>();
}

void WaitForAnyInputTutorialAction::Inject(engine::InjectContext& context) {
    Init(context.TryResolve<PlayerInputActions>());
}

// Polls each frame, and the IsActive check keeps touches made during other steps from moving the
// tutorial on.
void WaitForAnyInputTutorialAction::LateUpdate() {
    if (IsActive() && _inputActions != nullptr && _inputActions->Player().Touch.WasPressedThisFrame())
        Next();
}

// WaitForButtonClickedTutorialAction

void WaitForButtonClickedTutorialAction::DescribeFields(
    engine::FieldTable<WaitForButtonClickedTutorialAction>& fields) {
    fields.Inherit<TutorialAction>();
    fields.Add("targetKey", &WaitForButtonClickedTutorialAction::targetKey);
    fields.Add("shouldResumeTime", &WaitForButtonClickedTutorialAction::shouldResumeTime);
}

void WaitForButtonClickedTutorialAction::Inject(engine::InjectContext& context) {
    Init(context.Resolve<OnboardingService>(), context.Resolve<FrameTimer>());
}

void WaitForButtonClickedTutorialAction::Init(OnboardingService& onboarding, FrameTimer& frameTimer) {
    _onboarding = &onboarding;
    _frameTimer = &frameTimer;
}

// Looks the target up when the step begins, not at injection, so a target may register in between.
// Each failure returns before the destroyed event is subscribed to, leaving nothing to undo.
void WaitForButtonClickedTutorialAction::OnBegin() {
    TutorialTarget* target = _onboarding != nullptr ? _onboarding->GetTutorialTarget(targetKey) : nullptr;
    if (target == nullptr) {
        FailRun("no target is registered under", targetKey);
        return;
    }
    engine::GameObject& object = target->gameObject();
    // An engine button is preferred: if the object also has a ButtonWrapper, only the engine
    // button's click is heard. For a wrapper alone, the click comes through the target's own
    // clicked event.
    if (auto* button = object.GetComponent<engine::Button>()) {
        _toolkitClick = button->onClick().Connect([this] { OnClicked(); });
    } else if (object.GetComponent<ButtonWrapper>() != nullptr) {
        _targetClick = target->clicked.Subscribe({this, &WaitForButtonClickedTutorialAction::OnClicked});
    } else {
        FailRun("no button is on the target", targetKey);
        return;
    }
    _targetDestroyed =
        target->destroyed.Subscribe({this, &WaitForButtonClickedTutorialAction::OnTargetDestroyed});
}

// Time is resumed before Next so that the following step begins with the clock already running.
void WaitForButtonClickedTutorialAction::OnClicked() {
    if (shouldResumeTime)
        ResumeTime(brain(), _frameTimer);
    Next();
}

// Lets go of the subscriptions before failing the run, as the button and its events are on their
// way out.
void WaitForButtonClickedTutorialAction::OnTargetDestroyed() {
    StopListening();
    FailRun("the button it waits on was destroyed:", targetKey, true);
}

void WaitForButtonClickedTutorialAction::OnEnd() {
    StopListening();
}

// Assigning an empty connection cuts the old one. OnBegin makes just one of the two click
// subscriptions, and both are cleared here without asking which.
void WaitForButtonClickedTutorialAction::StopListening() {
    _toolkitClick = {};
    _targetClick.Unsubscribe();
    _targetDestroyed.Unsubscribe();
}

// WaitForButtonSubmitTutorialAction

void WaitForButtonSubmitTutorialAction::DescribeFields(
    engine::FieldTable<WaitForButtonSubmitTutorialAction>& fields) {
    fields.Inherit<TutorialAction>();
    fields.Add("buttonRef", &WaitForButtonSubmitTutorialAction::buttonRef,
               "The button whose submit moves on");
}

void WaitForButtonSubmitTutorialAction::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>());
}

// Needs an entity that already has a submit action, because the callback is added to that action
// rather than to the entity. The failure message names the tutorial by its brain's key, or by an
// empty string without a brain.
void WaitForButtonSubmitTutorialAction::OnBegin() {
    UiEntity* button = _contexts != nullptr ? buttonRef.Entity(*_contexts) : nullptr;
    if (button == nullptr || !button->hasOnSubmitAction() || !button->onSubmitAction().value) {
        TutorialBrain* owner = brain();
        FailRun("Referenced button is null! Tutorial:", owner != nullptr ? owner->uniqueKey : std::string());
        return;
    }
    // Pointer and creation index are kept together so that RemoveCallback can tell whether the
    // pointer still means the same entity.
    _button = button;
    _buttonCreationIndex = button->creationIndex();
    button->onSubmitAction().value->Add({this, &WaitForButtonSubmitTutorialAction::OnSubmitted});
}

void WaitForButtonSubmitTutorialAction::OnSubmitted() {
    Next();
}

void WaitForButtonSubmitTutorialAction::OnEnd() {
    RemoveCallback();
}

void WaitForButtonSubmitTutorialAction::OnDestroy() {
    RemoveCallback();
}

// Emptying _button first makes a second call do nothing, as when OnDestroy follows OnEnd.
void WaitForButtonSubmitTutorialAction::RemoveCallback() {
    UiEntity* button = std::exchange(_button, nullptr);
    // The entity may have been destroyed or reused since OnBegin. With 12 stored and 40 read now,
    // the pointer names another entity, whose action doesn't hold this callback.
    if (button == nullptr || !button->isEnabled() || button->creationIndex() != _buttonCreationIndex ||
        !button->hasOnSubmitAction() || !button->onSubmitAction().value)
        return;
    // Must name the same object and method as the Add in OnBegin for the callback to be matched.
    button->onSubmitAction().value->Remove({this, &WaitForButtonSubmitTutorialAction::OnSubmitted});
}

// WaitForFoundObjectTutorialAction

void WaitForFoundObjectTutorialAction::DescribeFields(
    engine::FieldTable<WaitForFoundObjectTutorialAction>& fields) {
    fields.Inherit<TutorialAction>();
    fields.Add("targetKey", &WaitForFoundObjectTutorialAction::targetKey);
    fields.Add("shouldResumeTime", &WaitForFoundObjectTutorialAction::shouldResumeTime);
}

void WaitForFoundObjectTutorialAction::Inject(engine::InjectContext& context) {
    Init(context.Resolve<OnboardingService>(), context.Resolve<FrameTimer>(), context.Resolve<Contexts>());
}

// Listens for state changes from injection on, well before the step begins, so that the found
// listener is in place once gameplay starts.
void WaitForFoundObjectTutorialAction::Init(OnboardingService& onboarding, FrameTimer& frameTimer,
                                            Contexts& contexts) {
    _onboarding = &onboarding;
    _frameTimer = &frameTimer;
    _contexts = &contexts;
    _stateListener.Create(contexts.meta()).AddAnyGameStateListener(static_cast<IAnyGameStateListener*>(this));
    // If the game is already in Gameplay, the handler is called by hand, since waiting for the
    // next change would leave finds unheard until then.
    if (contexts.meta().hasGameState() && contexts.meta().gameState().current == GameState::Gameplay)
        OnAnyGameState(nullptr, GameState::Gameplay, GameState::Gameplay);
}

void WaitForFoundObjectTutorialAction::OnAnyGameState(MetaEntity* /*entity*/, GameState current,
                                                      GameState /*previous*/) {
    if (current != GameState::Gameplay)
        return;
    // The game context is reset between levels: only an entity still carrying our listener is ours.
    _foundListener.DestroyIf([](GameEntity& entity) { return entity.hasAnyFoundListener(); });
    // The old listener is given up first, so repeated entries into Gameplay don't pile up
    // listeners that report the same find twice.
    _foundListener.Create(_contexts->game()).AddAnyFoundListener(static_cast<IAnyFoundListener*>(this));
}

void WaitForFoundObjectTutorialAction::OnBegin() {
    TutorialTarget* target = _onboarding != nullptr ? _onboarding->GetTutorialTarget(targetKey) : nullptr;
    if (target == nullptr) {
        FailRun("no target is registered under", targetKey);
        return;
    }
    // Held as a handle, not a raw pointer, because the target may be gone by the time something is
    // found.
    _target = engine::Ref<TutorialTarget>(*target);
    _targetDestroyed =
        target->destroyed.Subscribe({this, &WaitForFoundObjectTutorialAction::OnTargetDestroyed});
}

// Ends only what OnBegin subscribed. The two listener entities come from Init and stay until
// OnDestroy.
void WaitForFoundObjectTutorialAction::OnEnd() {
    _targetDestroyed.Unsubscribe();
}

void WaitForFoundObjectTutorialAction::OnAnyFound(GameEntity* entity) {
    // Only the step being waited on moves the tutorial on: a find out of turn
    // would advance a brain that is not running here, or store its completion.
    if (!IsActive() || entity == nullptr)
        return;
    const TutorialTarget* target = _target.Get();
    const GameEntity* own = target != nullptr ? target->Entity() : nullptr;
    // Matches by creation index: if the target's entity has 7 and the found one 9, the find is
    // ignored. The target's entity is read at the time of the find, so it may be linked after
    // OnBegin.
    if (own == nullptr || own->creationIndex() != entity->creationIndex())
        return;
    if (shouldResumeTime)
        ResumeTime(brain(), _frameTimer);
    Next();
}

// Losing the target fails the run only while this step is the one being waited on.
void WaitForFoundObjectTutorialAction::OnTargetDestroyed() {
    _targetDestroyed.Unsubscribe();
    if (IsActive())
        FailRun("the object it waits on was destroyed:", targetKey, true);
}

void WaitForFoundObjectTutorialAction::OnDestroy() {
    _stateListener.Destroy();
    // Uses the same test as on entering Gameplay, because the game context may have been reset
    // since the listener was made.
    _foundListener.DestroyIf([](GameEntity& entity) { return entity.hasAnyFoundListener(); });
}

// WaitForGameStateChangeTutorialAction

void WaitForGameStateChangeTutorialAction::DescribeFields(
    engine::FieldTable<WaitForGameStateChangeTutorialAction>& fields) {
    fields.Inherit<TutorialAction>();
}

void WaitForGameStateChangeTutorialAction::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>());
}

void WaitForGameStateChangeTutorialAction::Init(Contexts& contexts) {
    _stateListener.Create(contexts.meta()).AddAnyGameStateListener(static_cast<IAnyGameStateListener*>(this));
}

// Any change counts: neither the old nor the new state is looked at. Changes before the step
// begins are dropped, not remembered.
void WaitForGameStateChangeTutorialAction::OnAnyGameState(MetaEntity* /*entity*/, GameState /*current*/,
                                                          GameState /*previous*/) {
    if (IsActive())
        Next();
}

void WaitForGameStateChangeTutorialAction::OnDestroy() {
    _stateListener.Destroy();
}

} // namespace Ostrel
