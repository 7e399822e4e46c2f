/*
 * Keeps two pointer flags and an own switch, derives one state from them and the canvas groups
 * above, and tints the target graphic to match. Pointer handlers change a flag and call
 * ApplyState, which asks currentState afresh each time, so no state is stored that could go stale.
 */
#include "Engine/Ui/Selectable.h"

#include "Engine/Core/CloneMap.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Ui/Internal/SelectableFields.h"
#include "Engine/Ui/UiModule.h"

namespace engine {

void ColorBlock::DescribeFields(FieldTable<ColorBlock>& fields) {
    fields.Add("normalColor", &ColorBlock::normalColor);
    fields.Add("highlightedColor", &ColorBlock::highlightedColor);
    fields.Add("pressedColor", &ColorBlock::pressedColor);
    fields.Add("disabledColor", &ColorBlock::disabledColor);
    fields.Add("colorMultiplier", &ColorBlock::colorMultiplier);
}

// Copies the settings only. The pointer flags keep their defaults, so a copy of a pressed control
// doesn't start out pressed.
Selectable::Selectable(const Selectable& other)
    : Behaviour(other)
    , IPointerDownHandler(other)
    , IPointerUpHandler(other)
    , IPointerEnterHandler(other)
    , IPointerExitHandler(other)
    , targetGraphic(other.targetGraphic)
    , transition(other.transition)
    , colors(other.colors)
    , interactable_(other.interactable_) {}

void Selectable::RemapReferences(const CloneMap& map) {
    targetGraphic = map.Remap(targetGraphic);
}

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    ApplyState();
}

bool Selectable::IsInteractable() const {
    if (!interactable_)
        return false;
    bool allowed = true;
    UiModule::Of(runtime()).ForEachGoverningGroup(transform(), [&](const CanvasGroup& group) {
        // Holds the answer of the group visited last, so it relies on the walk ending once false
        // is returned.
        allowed = group.interactable;
        return allowed;
    });
    return allowed;
}

Selectable::State Selectable::currentState() const {
    // The order is the priority: disabled hides a press, and a press hides the highlight. A press
    // also outlasts the pointer leaving, since only release or disabling clears it.
    if (!IsInteractable())
        return State::Disabled;
    if (pointerDown_)
        return State::Pressed;
    if (pointerInside_)
        return State::Highlighted;
    return State::Normal;
}

void Selectable::ApplyState() {
    Graphic* graphic = targetGraphic.Get();
    if (!graphic || transition != SelectableTransition::ColorTint)
        return;
    glm::vec4 tint = colors.normalColor;
    switch (currentState()) {
    case State::Normal:
        break;
    case State::Highlighted:
        tint = colors.highlightedColor;
        break;
    case State::Pressed:
        tint = colors.pressedColor;
        break;
    case State::Disabled:
        tint = colors.disabledColor;
        break;
    }
    // The multiplier scales alpha as well: at 2, the default disabled alpha of 0.5 becomes 1.
    graphic->SetStateTint(tint * colors.colorMultiplier);
}

void Selectable::OnPointerDown(const PointerEventData& eventData) {
    if (eventData.button != MouseButton::Left || !IsInteractable())
        return;
    pointerDown_ = true;
    ApplyState();
}

void Selectable::OnPointerUp(const PointerEventData& eventData) {
    // Interactability isn't checked, so a control disabled during a press doesn't stay pressed
    // afterwards.
    if (eventData.button != MouseButton::Left)
        return;
    pointerDown_ = false;
    ApplyState();
}

void Selectable::OnPointerEnter(const PointerEventData& /*eventData*/) {
    // Recorded even when the control is disabled, so it shows as highlighted at once if it becomes
    // interactable under the pointer.
    pointerInside_ = true;
    ApplyState();
}

void Selectable::OnPointerExit(const PointerEventData& /*eventData*/) {
    pointerInside_ = false;
    ApplyState();
}

void Selectable::OnEnable() {
    ApplyState();
}

void Selectable::OnDisable() {
    // Cleared so that the control doesn't come back pressed or highlighted when enabled again.
    pointerDown_ = false;
    pointerInside_ = false;
    if (Graphic* graphic = targetGraphic.Get(); graphic && transition == SelectableTransition::ColorTint)
        graphic->SetStateTint(glm::vec4(1.0f));
}

// Canvas groups change without telling anyone: the look follows them each frame.
void Selectable::Update() {
    ApplyState();
}

} // namespace engine
