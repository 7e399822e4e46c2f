/*
 * Turns left clicks into a button press or a toggle flip. Both controls invoke the calls listed in
 * data first and then emit to code listeners, and both ignore clicks while inactive or not
 * interactable.
 */
#include "Engine/Ui/Button.h"

#include "Engine/Core/CloneMap.h"
#include "Engine/Ui/Internal/SelectableFields.h"

namespace engine {

void Button::DescribeFields(FieldTable<Button>& fields) {
    DescribeSelectableFields(fields);
    fields.Add("onClick", &Button::onClickCalls_, "Calls made on every click");
}

void Button::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    onClickCalls_.RemapReferences(map);
}

// The state check sits here and not in the click handler, so presses made from code obey it too.
void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable())
        return;
    onClickCalls_.Invoke();
    onClick_.Emit();
}

void Button::OnPointerClick(const PointerEventData& eventData) {
    if (eventData.button == MouseButton::Left)
        Press();
}

void Toggle::DescribeFields(FieldTable<Toggle>& fields) {
    DescribeSelectableFields(fields);
    fields.Add("isOn", &Toggle::isOn_);
    fields.Add("graphic", &Toggle::graphic, "Shown while the toggle is on");
    fields.Add("onValueChanged", &Toggle::onValueChangedCalls_, "Calls made on every change of the state");
}

void Toggle::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    graphic = map.Remap(graphic);
    onValueChangedCalls_.RemapReferences(map);
}

// Hides the mark by tinting its alpha to 0, leaving its own colour field alone.
void Toggle::ShowGraphic() const {
    if (Graphic* mark = graphic.Get())
        mark->SetStateTint({1.0f, 1.0f, 1.0f, isOn_ ? 1.0f : 0.0f});
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowGraphic();
}

// The new state is stored before anyone is told, so callbacks read it through isOn(), and setting
// the same value again from one ends at once.
void Toggle::SetIsOn(bool on) {
    if (isOn_ == on)
        return;
    SetIsOnWithoutNotify(on);
    onValueChangedCalls_.Invoke();
    onValueChanged_.Emit(on);
}

void Toggle::OnPointerClick(const PointerEventData& eventData) {
    if (eventData.button == MouseButton::Left && isActiveAndEnabled() && IsInteractable())
        SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // Brings the mark in line with an isOn_ that was set without ShowGraphic, as by a field
    // default.
    ShowGraphic();
}

} // namespace engine
