#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Signal.h"
#include "Engine/Scene/CallbackList.h"
#include "Engine/Ui/EventInterfaces.h"

#include <glm/vec2.hpp>

#include <string_view>
#include <utility>

namespace engine {

template <typename T>
class FieldTable;
class RectTransform;

// A view that moves its content (a child of its viewport, often larger than
// it) by dragging and the mouse wheel, on the enabled axes.
//
// Unrestricted content goes anywhere; clamped content never shows past its
// edges; elastic content may be dragged past them with growing resistance
// and springs back (in `elasticity` seconds) once let go. With inertia the
// content keeps the speed of the drag after release and slows by
// `decelerationRate` per second. Content smaller than the viewport is held
// at its pivot. The normalised position is 0 at the left and bottom edges,
// 1 at the right and top ones. Every change of position tells the data calls
// and the listeners, once per frame. It moves in real time.
class ScrollRect : public Cloneable<ScrollRect, Behaviour>,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    // The visible area; its own rectangle when unset.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;

    glm::vec2 velocity() const { return velocity_; }
    void SetVelocity(glm::vec2 velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = glm::vec2(0.0f); }
    bool isDragging() const { return dragging_; }

    glm::vec2 normalizedPosition();
    void SetNormalizedPosition(glm::vec2 position);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedAxis(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedAxis(value, 1); }

    Signal<glm::vec2>& onValueChanged() { return onValueChanged_; }
    CallbackList& onValueChangedCalls() { return onValueChangedCalls_; }

    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnEndDrag(const PointerEventData& eventData) override;
    void OnScroll(const PointerEventData& eventData) override;

    void RemapReferences(const CloneMap& map) override;
    static void DescribeFields(FieldTable<ScrollRect>& fields);

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct Bounds {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        glm::vec2 size() const { return max - min; }
        bool operator==(const Bounds&) const = default;
    };

    RectTransform* ViewRect() const;
    void UpdateBounds();
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetContentPosition(glm::vec2 position);
    void SetNormalizedAxis(float value, int axis);
    bool LocalPointer(glm::vec2 screenPoint, glm::vec2& local) const;
    void NotifyIfMoved();

    glm::vec2 velocity_{0.0f};
    bool dragging_ = false;
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
    Bounds view_;
    Bounds content_;
    Bounds previousView_;
    Bounds previousContent_;
    glm::vec2 previousPosition_{0.0f};
    bool hasPrevious_ = false;
    Signal<glm::vec2> onValueChanged_;
    CallbackList onValueChangedCalls_;
};

inline constexpr std::pair<std::string_view, ScrollRect::MovementType> kMovementTypes[] = {
    {"Unrestricted", ScrollRect::MovementType::Unrestricted},
    {"Elastic", ScrollRect::MovementType::Elastic},
    {"Clamped", ScrollRect::MovementType::Clamped}};
constexpr const auto& EnumEntries(ScrollRect::MovementType) {
    return kMovementTypes;
}

} // namespace engine
