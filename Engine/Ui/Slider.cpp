/*
 * Holds a number within a range and mirrors it in the anchors of a fill and a handle. SetValue,
 * SetNormalizedValue and the pointer all end in Set, which normalises, redraws and then notifies.
 * Pointer input goes the other way through the same mapping: FollowPointer turns a position along
 * the track into a 0..1 share.
 */
#include "Engine/Ui/Slider.h"

#include "Engine/Core/CloneMap.h"
#include "Engine/Core/Math.h"
#include "Engine/Ui/Internal/SelectableFields.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/RectTransformUtility.h"

#include <cmath>

namespace engine {

void Slider::DescribeFields(FieldTable<Slider>& fields) {
    DescribeSelectableFields(fields);
    fields.Add("fillRect", &Slider::fillRect);
    fields.Add("handleRect", &Slider::handleRect);
    fields.Add("direction", &Slider::direction);
    fields.Add("minValue", &Slider::minValue_);
    fields.Add("maxValue", &Slider::maxValue_);
    fields.Add("wholeNumbers", &Slider::wholeNumbers_);
    fields.Add("value", &Slider::value_);
    fields.Add("onValueChanged", &Slider::onValueChangedCalls_, "Calls made on every change of the value");
}

void Slider::RemapReferences(const CloneMap& map) {
    // The base remaps the target graphic; leaving it out would keep that reference as it was
    // copied.
    Selectable::RemapReferences(map);
    fillRect = map.Remap(fillRect);
    handleRect = map.Remap(handleRect);
    onValueChangedCalls_.RemapReferences(map);
}

float Slider::Normalize(float raw) const {
    // Taking the smaller and larger end allows a range given backwards, such as 10 to 0.
    float v = math::Clamp(raw, std::fmin(minValue_, maxValue_), std::fmax(minValue_, maxValue_));
    if (wholeNumbers_)
        v = std::round(v);
    return v;
}

float Slider::value() const {
    // Normalised on reading because fields filled from data can hold a raw value outside the
    // range.
    return Normalize(value_);
}

void Slider::SetRange(float min, float max) {
    minValue_ = min;
    maxValue_ = max;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

void Slider::Set(float raw, bool notify) {
    // Compared as readers saw it, so merely tidying an out-of-range stored value isn't reported as
    // a change.
    const float before = value();
    value_ = Normalize(raw);
    // Done before notifying, so listeners find the anchors already in step with the value.
    UpdateVisuals();
    if (notify && value_ != before) {
        onValueChangedCalls_.Invoke();
        onValueChanged_.Emit(value_);
    }
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::normalizedValue() const {
    // An empty range has no length to divide by.
    if (math::Approximately(minValue_, maxValue_))
        return 0.0f;
    return math::InverseLerp(minValue_, maxValue_, value());
}

void Slider::SetNormalizedValue(float value) {
    // In a range of 10 to 20, 0.25 gives 12.5, which whole numbers round to 13.
    SetValue(math::LerpUnclamped(minValue_, maxValue_, math::Clamp01(value)));
}

void Slider::UpdateVisuals() const {
    const float t = normalizedValue();
    const int i = axis();
    if (RectTransform* fill = fillRect.Get()) {
        glm::vec2 min = fill->anchorMin();
        glm::vec2 max = fill->anchorMax();
        // At 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed, and the handle sits at
        // 0.25 or 0.75. Anchors on the other axis are kept.
        min[i] = reversed() ? 1.0f - t : 0.0f;
        max[i] = reversed() ? 1.0f : t;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.Get()) {
        glm::vec2 min = handle->anchorMin();
        glm::vec2 max = handle->anchorMax();
        min[i] = max[i] = reversed() ? 1.0f - t : t;
        handle->SetAnchors(min, max);
    }
}

void Slider::FollowPointer(const PointerEventData& eventData) {
    // The area the value runs over: the parent of the handle, else of the fill.
    const RectTransform* track = nullptr;
    // The parent is used because the handle and fill themselves move with the value.
    if (const RectTransform* handle = handleRect.Get())
        track = handle->parentRect();
    if (!track)
        if (const RectTransform* fill = fillRect.Get())
            track = fill->parentRect();
    if (!track)
        return;
    glm::vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *track, eventData.position, RectTransformUtility::EventCameraOf(transform()), local))
        return;
    const Rect area = track->rect();
    const int i = axis();
    if (area.size()[i] <= 0.0f)
        return;
    // With a track from -50 to 150, a local coordinate of 0 gives 50 / 200 = 0.25. Pointers beyond
    // the ends clamp to them.
    float t = math::Clamp01((local[i] - area.min()[i]) / area.size()[i]);
    if (reversed())
        t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& eventData) {
    // The base comes first to show the press; the value then jumps to the pressed point without
    // waiting for a drag.
    Selectable::OnPointerDown(eventData);
    if (eventData.button == MouseButton::Left && isActiveAndEnabled() && IsInteractable())
        FollowPointer(eventData);
}

void Slider::OnDrag(const PointerEventData& eventData) {
    if (eventData.button == MouseButton::Left && isActiveAndEnabled() && IsInteractable())
        FollowPointer(eventData);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings the anchors in line with a value loaded as data, which never passed through Set.
    // Nobody is notified.
    UpdateVisuals();
}

} // namespace engine
