/*
 * Stores layout overrides and marks the object's rectangle whenever one really changes. Awake
 * lists the component with that rectangle and keeps a reference to it, which the setters and
 * enable hooks use until OnDestroy takes the component off the list.
 */
#include "Engine/Ui/LayoutElement.h"

#include "Engine/Assets/Fields.h"
#include "Engine/Ui/Internal/LayoutParts.h"

namespace engine {

// The table receives pointers to the data members, so a write made through one does not pass
// through the setters or their layout mark.
void LayoutElement::DescribeFields(FieldTable<LayoutElement>& fields) {
    fields.Add("ignoreLayout", &LayoutElement::ignoreLayout_,
               "The parent's layout group leaves this object alone");
    fields.Add("minWidth", &LayoutElement::minWidth_);
    fields.Add("minHeight", &LayoutElement::minHeight_);
    fields.Add("preferredWidth", &LayoutElement::preferredWidth_);
    fields.Add("preferredHeight", &LayoutElement::preferredHeight_);
    fields.Add("flexibleWidth", &LayoutElement::flexibleWidth_);
    fields.Add("flexibleHeight", &LayoutElement::flexibleHeight_);
    fields.Add("layoutPriority", &LayoutElement::layoutPriority_);
}

// With a field at -1, setting 80 stores it and marks the layout; setting 80 again returns early.
// Before Awake there is no rectangle, so the value is only stored, and attaching marks the layout
// later.
void LayoutElement::Changed(float& field, float value) {
    if (field == value)
        return;
    field = value;
    if (RectTransform* rect = rect_.Get())
        rect->MarkLayoutChanged();
}

void LayoutElement::SetIgnoreLayout(bool ignore) {
    if (ignoreLayout_ == ignore)
        return;
    ignoreLayout_ = ignore;
    if (RectTransform* rect = rect_.Get())
        rect->MarkLayoutChanged();
}

void LayoutElement::SetMinWidth(float value) {
    Changed(minWidth_, value);
}
void LayoutElement::SetMinHeight(float value) {
    Changed(minHeight_, value);
}
void LayoutElement::SetPreferredWidth(float value) {
    Changed(preferredWidth_, value);
}
void LayoutElement::SetPreferredHeight(float value) {
    Changed(preferredHeight_, value);
}
void LayoutElement::SetFlexibleWidth(float value) {
    Changed(flexibleWidth_, value);
}
void LayoutElement::SetFlexibleHeight(float value) {
    Changed(flexibleHeight_, value);
}

void LayoutElement::SetLayoutPriority(int priority) {
    if (layoutPriority_ == priority)
        return;
    layoutPriority_ = priority;
    if (RectTransform* rect = rect_.Get())
        rect->MarkLayoutChanged();
}

// The controller argument is null because this component only reports sizes and never places
// anything.
void LayoutElement::Awake() {
    rect_ = &detail::AttachLayoutParts(gameObject(), this, nullptr);
}

void LayoutElement::OnEnable() {
    if (RectTransform* rect = rect_.Get())
        rect->MarkLayoutChanged();
}

// The element stays listed while disabled; layoutActive turns false and passes skip it, so the
// mark is what makes its sizes drop out.
void LayoutElement::OnDisable() {
    if (RectTransform* rect = rect_.Get())
        rect->MarkLayoutChanged();
}

// The reference may already be empty if the rectangle went first; detaching accepts null.
void LayoutElement::OnDestroy() {
    detail::DetachLayoutParts(rect_.Get(), this, nullptr);
    rect_.Reset();
}

} // namespace engine
