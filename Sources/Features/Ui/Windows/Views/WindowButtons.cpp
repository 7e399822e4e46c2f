/*
 * Turns button presses into window requests and moves the full-screen close button in and out. The
 * press buttons share a base that hooks one callback onto the ButtonWrapper of their object; their
 * setup stores the contexts, hooks the button, and a submit then creates an input entity for the
 * window systems to handle. FullScreenWindowCloseButton is separate: it sends no request, but
 * watches the window stack and tweens its own anchored position.
 */
#include "Sources/Features/Ui/Windows/Views/WindowButtons.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Tween/EaseNames.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/Ui/RectTransform.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Ui/Buttons/ButtonWrapper.h"
#include "Sources/Features/Ui/UiObjectEntity/UiObjectEntity.h"

namespace Ostrel {

void WindowButtonBase::Hook() {
    // Setup may run again; without this check a second callback would be added and one press would
    // submit twice.
    if (_button)
        return;
    auto* button = gameObject().GetComponent<ButtonWrapper>();
    if (button == nullptr) {
        runtime().log().Warning("WindowButton", "'{}' has no ButtonWrapper to close or open a window with",
                                gameObject().name());
        return;
    }
    // Stored after the button is found, so a failed attempt leaves the reference empty and a later
    // Hook can try again.
    _button = engine::Ref<ButtonWrapper>(*button);
    button->onSubmit.Add(ActionWrapper::Action(this, &WindowButtonBase::Submit));
}

void WindowButtonBase::OnDestroy() {
    // The button may have been destroyed first, in which case there is nothing to take the
    // callback from. Remove is given the same object and method as Add in Hook, and the two must
    // stay alike.
    if (ButtonWrapper* button = _button.Get())
        button->onSubmit.Remove(ActionWrapper::Action(this, &WindowButtonBase::Submit));
    _button = nullptr;
}

void WindowOpenButton::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>());
}

void WindowOpenButton::Init(Contexts& contexts) {
    // Set before hooking, because OnSubmit uses the contexts without a null check.
    _contexts = &contexts;
    Hook();
}

void WindowOpenButton::DescribeFields(engine::FieldTable<WindowOpenButton>& fields) {
    fields.Add("windowToOpen", &WindowOpenButton::windowToOpen, "The window the button opens");
}

void WindowOpenButton::OnSubmit() {
    // A reference that resolves to nothing still makes a request; the window feature drops it.
    _contexts->input().CreateEntity()->AddWindowOpenRequest(windowToOpen.Entity(*_contexts));
}

void WindowCloseButton::DescribeFields(engine::FieldTable<WindowCloseButton>& fields) {
    fields.Add("windowToClose", &WindowCloseButton::windowToClose,
               "The window the button closes; the one it sits in when unset");
}

void WindowCloseButton::OnEntityCreated(Contexts& contexts, UiObjectEntity& uoe) {
    _contexts = &contexts;
    _uoe = engine::Ref<UiObjectEntity>(uoe);
    Hook();
}

void WindowCloseButton::OnSubmit() {
    UiEntity* window = windowToClose.Entity(*_contexts);
    // An explicit reference wins. Otherwise the window is the parent container of the button's
    // entity, and if that is missing too the request carries null and is ignored by
    // WindowCloseSystem.
    if (window == nullptr) {
        const UiObjectEntity* uoe = _uoe.Get();
        const UiEntity* button = uoe != nullptr ? uoe->entity() : nullptr;
        if (button != nullptr && button->hasParentContainer())
            window = button->parentContainer().value;
    }
    _contexts->input().CreateEntity()->AddWindowCloseRequest(window);
}

void CurrentWindowCloseButton::OnEntityCreated(Contexts& contexts, UiObjectEntity& /*uoe*/) {
    _contexts = &contexts;
    Hook();
}

void CurrentWindowCloseButton::OnSubmit() {
    // With no current window this passes null, which the close system discards. The window is
    // chosen at the press, not when the request is handled.
    _contexts->input().CreateEntity()->AddWindowCloseRequest(_contexts->ui().currentWindowEntity());
}

void WindowDelayedCloseButton::DescribeFields(engine::FieldTable<WindowDelayedCloseButton>& fields) {
    // Zero is accepted; negative values and NaN fail the comparison.
    fields.AddChecked(
        "closeDelay", &WindowDelayedCloseButton::closeDelay, [](float value) { return value >= 0.0f; },
        "a number of seconds of 0 or more", "Real seconds from the press to the close");
}

void WindowDelayedCloseButton::OnEntityCreated(Contexts& contexts, UiObjectEntity& uoe) {
    _contexts = &contexts;
    _uoe = engine::Ref<UiObjectEntity>(uoe);
    Hook();
}

void WindowDelayedCloseButton::OnSubmit() {
    const UiObjectEntity* uoe = _uoe.Get();
    const UiEntity* button = uoe != nullptr ? uoe->entity() : nullptr;
    // Unlike WindowCloseButton, this returns without making a request, as the routine below reads
    // the window straight away.
    if (button == nullptr || !button->hasParentContainer() || button->parentContainer().value == nullptr)
        return;
    UiEntity* window = button->parentContainer().value;
    // The creation index is taken now, while the window is known, so the routine can later tell it
    // from another entity in the same slot. Presses during the wait start routines of their own;
    // with a delay of 0.1, presses at 0 and 0.05 end at 0.1 and 0.15, and the second finds the
    // window already closed.
    StartRoutine(CloseAfterDelay(window, window->creationIndex()));
}

engine::Task<> WindowDelayedCloseButton::CloseAfterDelay(UiEntity* window, int creationIndex) {
    co_await runtime().WaitForRealSeconds(closeDelay);
    // The window may have been closed, or destroyed and its slot reused, meanwhile.
    if (window->isEnabled() && window->creationIndex() == creationIndex && window->isOpened())
        _contexts->input().CreateEntity()->AddWindowCloseRequest(window);
}

// Copies the tuning values but not the entity, rect, tween or hidden flag, which belong to one
// instance and are set up again when the clone gets its entity.
FullScreenWindowCloseButton::FullScreenWindowCloseButton(const FullScreenWindowCloseButton& other)
    : Cloneable(other)
    , IUiObjectEntity(other)
    , IAnyWindowStackListener(other)
    , engine::IInjectable(other)
    , showDuration(other.showDuration)
    , showDelay(other.showDelay)
    , showEase(other.showEase)
    , hideOffset(other.hideOffset)
    , hideDuration(other.hideDuration)
    , hideDelay(other.hideDelay)
    , hideEase(other.hideEase) {}

void FullScreenWindowCloseButton::DescribeFields(engine::FieldTable<FullScreenWindowCloseButton>& fields) {
    fields.Add("showDuration", &FullScreenWindowCloseButton::showDuration);
    fields.Add("showDelay", &FullScreenWindowCloseButton::showDelay);
    fields.Add("showEase", &FullScreenWindowCloseButton::showEase);
    fields.Add("hideOffset", &FullScreenWindowCloseButton::hideOffset, "The anchored y while hidden");
    fields.Add("hideDuration", &FullScreenWindowCloseButton::hideDuration);
    fields.Add("hideDelay", &FullScreenWindowCloseButton::hideDelay);
    fields.Add("hideEase", &FullScreenWindowCloseButton::hideEase);
}

void FullScreenWindowCloseButton::Inject(engine::InjectContext& context) {
    Init(context.Resolve<engine::tween::TweenManager>());
}

void FullScreenWindowCloseButton::OnEntityCreated(Contexts& /*contexts*/, UiObjectEntity& uoe) {
    _entity = uoe.entity();
    // Kept beside the pointer so that OnEntityDestroyed can tell whether it still refers to the
    // same entity.
    _entityCreationIndex = _entity->creationIndex();
    _entity->AddAnyWindowStackListener(static_cast<IAnyWindowStackListener*>(this));
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) {
        _rect = engine::Ref<engine::RectTransform>(*rect);
        // The resting place must be read before the button is moved away. With an anchored y of 40
        // and the default offset of -300, the button starts at -300 and ShowButton slides it back
        // to 40.
        _defaultPos = rect->anchoredPosition();
        rect->SetAnchoredPosition({_defaultPos.x, hideOffset});
    }
    // Matches the position just set, so the first stack with a full-screen window triggers a show.
    _hidden = true;
}

void FullScreenWindowCloseButton::OnEntityDestroyed(Contexts& /*contexts*/, UiObjectEntity& /*uoe*/) {
    // Entities are reused, so being enabled is not proof enough; the index must match too before
    // the listener is removed.
    if (_entity != nullptr && _entity->isEnabled() && _entity->creationIndex() == _entityCreationIndex)
        _entity->RemoveAnyWindowStackListener(static_cast<IAnyWindowStackListener*>(this));
    _entity = nullptr;
}

void FullScreenWindowCloseButton::OnAnyWindowStack(UiEntity* /*entity*/,
                                                   const std::shared_ptr<std::vector<UiEntity*>>& value) {
    // Any live full-screen window in the stack counts, not just the top one. A null list counts as
    // having none, which hides the button.
    bool fullScreen = false;
    if (value) {
        for (const UiEntity* window : *value)
            fullScreen =
                fullScreen || (window != nullptr && window->isEnabled() && window->isFullScreenWindow());
    }
    // Acts when the answer differs from the present state, so repeated stack updates do not
    // restart a running slide.
    if (fullScreen && _hidden)
        ShowButton();
    else if (!fullScreen && !_hidden)
        HideButton();
}

void FullScreenWindowCloseButton::ShowButton() {
    // Flipped as the slide begins, so the flag tells where the button is heading rather than where
    // it is.
    _hidden = false;
    MoveTo(_defaultPos.y, showDuration, showDelay, showEase);
}

void FullScreenWindowCloseButton::HideButton() {
    _hidden = true;
    MoveTo(hideOffset, hideDuration, hideDelay, hideEase);
}

void FullScreenWindowCloseButton::MoveTo(float y, float duration, float delay, engine::tween::Ease ease) {
    engine::RectTransform* rect = _rect.Get();
    if (rect == nullptr || _tweens == nullptr)
        return;
    // A show and a hide drive the same y, so the earlier tween has to end before the next is made.
    _tween.Kill();
    _tween = engine::tween::AnchorPosY(*_tweens, *rect, y, duration);
    // The link ties the tween to this object, so it does not go on moving a rect whose object has
    // been destroyed.
    _tween.SetDelay(delay).SetEase(ease).SetLink(gameObject());
}

} // namespace Ostrel
