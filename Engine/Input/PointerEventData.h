#pragma once

#include "Engine/Input/InputTypes.h"

#include <glm/vec2.hpp>

namespace engine {

// What a pointer handler is told about one pointer event. Positions are
// screen pixels with y up; `pointerId` is the finger id (0 or more) or the
// mouse button's MousePointerId.
struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{};
    glm::vec2 pressPosition{};
    glm::vec2 delta{};
    glm::vec2 scrollDelta{};
    MouseButton button = MouseButton::Left;
    int clickCount = 0;
    float clickTime = 0.0f;
    bool dragging = false;
};

// The handlers a dispatcher of pointer events calls on the objects under a
// pointer. A component implements the ones it wants.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& eventData) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventData& eventData) = 0;
};

} // namespace engine
