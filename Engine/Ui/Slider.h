#pragma once

#include "Engine/Core/Signal.h"
#include "Engine/Scene/CallbackList.h"
#include "Engine/Ui/EventInterfaces.h"
#include "Engine/Ui/Selectable.h"

#include <string_view>
#include <utility>

namespace engine {

class RectTransform;

// A value between a minimum and a maximum, shown by a fill rectangle and a
// handle whose anchors follow it, set by pressing or dragging along it.
// Every change of the value (by the pointer or by code through SetValue)
// tells the data calls and the listeners; SetValueWithoutNotify does not.
class Slider : public Cloneable<Slider, Selectable>, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetRange(float min, float max);
    void SetWholeNumbers(bool whole);

    // Clamped to the range (rounded with whole numbers).
    float value() const;
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float normalizedValue() const;
    void SetNormalizedValue(float value);

    Signal<float>& onValueChanged() { return onValueChanged_; }
    CallbackList& onValueChangedCalls() { return onValueChangedCalls_; }

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;

    void RemapReferences(const CloneMap& map) override;
    static void DescribeFields(FieldTable<Slider>& fields);

protected:
    void OnEnable() override;

private:
    float Normalize(float raw) const;
    void Set(float value, bool notify);
    void UpdateVisuals() const;
    void FollowPointer(const PointerEventData& eventData);
    int axis() const {
        return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    }
    bool reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    Signal<float> onValueChanged_;
    CallbackList onValueChangedCalls_;
};

inline constexpr std::pair<std::string_view, Slider::Direction> kSliderDirections[] = {
    {"LeftToRight", Slider::Direction::LeftToRight},
    {"RightToLeft", Slider::Direction::RightToLeft},
    {"BottomToTop", Slider::Direction::BottomToTop},
    {"TopToBottom", Slider::Direction::TopToBottom}};
constexpr const auto& EnumEntries(Slider::Direction) {
    return kSliderDirections;
}

} // namespace engine
