/*
 * Turns pointer events on scene colliders into button clicks. Button3DCollider drops presses and
 * releases covered by UI and passes the rest to its listeners; Button3D listens to the colliders
 * on and below its object and keeps one armed flag for them all. A press, or a held pointer
 * entering, arms it, an exit disarms it, and a release while armed clicks. Colliders keep raw
 * listener pointers, so a button must unregister before it goes away.
 */
#include "Sources/Features/Ui/Buttons3D/Button3D.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Assets/Fields.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Device/Screen.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Input/Input.h"
#include "Engine/Ui/UiModule.h"

#include <algorithm>

namespace Ostrel {

// Collider

void Button3DCollider::Inject(engine::InjectContext& context) {
    const engine::Input* input = &context.Resolve<engine::Input>();
    const engine::Screen* screen = context.TryResolve<engine::Screen>();
    // The lambda keeps a plain pointer to the input, which must therefore outlive this collider's
    // use of it. The screen is optional.
    Init([input] { return input->primaryPointerPosition(); }, screen != nullptr ? screen->dpi() : 0.0f);
}

void Button3DCollider::Init(std::function<glm::vec2()> pointerPosition, float dpi) {
    _pointer = std::move(pointerPosition);
    _dpi = dpi == 0.0f ? kDefaultDpi : dpi;
}

void Button3DCollider::AddListener(IButton3DColliderEventsListener& listener) {
    _listeners.push_back(&listener);
}

void Button3DCollider::RemoveListener(IButton3DColliderEventsListener& listener) {
    // Removes every entry of the listener, so one that was added twice is gone after a single
    // call.
    std::erase(_listeners, &listener);
}

template <typename Call>
void Button3DCollider::Notify(Call call) {
    // A copy: a listener may unregister while it is called.
    const std::vector<IButton3DColliderEventsListener*> listeners = _listeners;
    // The copy keeps the loop valid while the live list changes, and the lookup skips those
    // removed meanwhile: if A's callback removes B, B is not called. A listener added during the
    // round waits for the next event.
    for (IButton3DColliderEventsListener* listener : listeners)
        if (std::find(_listeners.begin(), _listeners.end(), listener) != _listeners.end())
            call(*listener);
}

void Button3DCollider::OnPress() {
    if (IsPointerOverUIObject())
        return;
    Notify([](IButton3DColliderEventsListener& listener) { listener.OnColliderMouseDown(); });
    // The start point from which OnDrag measures.
    _pointerPos = GetPointerPosition();
}

void Button3DCollider::OnRelease() {
    if (IsPointerOverUIObject())
        return;
    Notify([](IButton3DColliderEventsListener& listener) { listener.OnColliderMouseUp(); });
}

void Button3DCollider::OnDrag() {
    const glm::vec2 delta = GetPointerPosition() - _pointerPos;
    // Compares squares, which needs no root. At a threshold of 15, a move of (12, 9) gives 225
    // against 225 and is still a press; (12, 10) gives 244 and exits. Further drag events past the
    // threshold notify again, which leaves a Button3D simply disarmed.
    if (delta.x * delta.x + delta.y * delta.y > _dragThreshold * _dragThreshold)
        OnExit();
}

void Button3DCollider::OnEnter() {
    Notify([](IButton3DColliderEventsListener& listener) { listener.OnColliderMouseEnter(); });
}

void Button3DCollider::OnExit() {
    Notify([](IButton3DColliderEventsListener& listener) { listener.OnColliderMouseExit(); });
}

bool Button3DCollider::IsPointerOverUIObject() {
    engine::UiModule& ui = engine::UiModule::Of(runtime());
    // Without an event system there is no UI to ask, so nothing covers the collider.
    if (ui.currentEventSystem() == nullptr)
        return false;
    // The member buffer is reused between calls; emptying it keeps hits of an earlier query from
    // counting.
    _buffer.clear();
    ui.RaycastAll(GetPointerPosition(), _buffer);
    const int ignored = runtime().layers().NameToLayer(kIgnoredUiLayer);
    return std::any_of(_buffer.begin(), _buffer.end(), [ignored](const engine::RaycastResult& hit) {
        const engine::GameObject* object = hit.gameObject.Get();
        // A hit whose object is already gone does not block the press.
        return object != nullptr && object->layer() != ignored;
    });
}

glm::vec2 Button3DCollider::GetPointerPosition() const {
    return _pointer ? _pointer() : glm::vec2(0.0f);
}

float Button3DCollider::GetThreshold() const {
    return std::max(_dpi * 10.0f / 160.0f, kDragThreshold);
}

// Button

void Button3D::DescribeFields(engine::FieldTable<Button3D>& fields) {
    fields.Add("Interactable", &Button3D::Interactable,
               "Clicks raise clicked; otherwise clickedNonInteractable");
}

void Button3D::Inject(engine::InjectContext& context) {
    const engine::Input* input = &context.Resolve<engine::Input>();
    // Until this source is set, a pointer entering a collider never arms the button.
    SetPointerHeldSource([input] { return input->primaryPointerHeld(); });
}

void Button3D::CollectColliders() {
    // Dropping the old registrations first makes a repeated call harmless; otherwise each collider
    // would notify this button twice.
    ReleaseColliders();
    std::vector<Button3DCollider*> found;
    gameObject().GetComponentsInChildren(found);
    for (Button3DCollider* collider : found) {
        collider->AddListener(*this);
        _colliders.emplace_back(*collider);
    }
}

void Button3D::ReleaseColliders() {
    for (const engine::Ref<Button3DCollider>& ref : _colliders)
        if (Button3DCollider* collider = ref.Get())
            collider->RemoveListener(*this);
    _colliders.clear();
}

void Button3D::OnDestroy() {
    ReleaseColliders();
}

void Button3D::OnButtonClicked() {
    // Read at click time: a button armed while interactable and switched off before the release
    // raises clickedNonInteractable.
    if (Interactable)
        clicked.Invoke();
    else
        clickedNonInteractable.Invoke();
}

void Button3D::OnColliderMouseDown() {
    if (Interactable)
        _isPointerOverButton = true;
}

void Button3D::OnColliderMouseUp() {
    if (!_isPointerOverButton)
        return;
    // Disarmed before the callbacks run, so they see IsArmed() as false and a second release
    // without a new press does nothing.
    _isPointerOverButton = false;
    OnButtonClicked();
}

void Button3D::OnColliderMouseEnter() {
    // A finger that slid off and back on while held still clicks.
    if (Interactable && _pointerHeld && _pointerHeld())
        _isPointerOverButton = true;
}

void Button3D::OnColliderMouseExit() {
    _isPointerOverButton = false;
}

} // namespace Ostrel
