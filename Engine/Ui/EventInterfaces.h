#pragma once

#include "Engine/Input/PointerEventData.h"

namespace engine {

// The start and end of a drag, for handlers that keep state over one
// (scroll views): begin comes once the pointer has moved the drag threshold
// from where it went down, before the first drag event; end comes when the
// pointer goes up, after the up event.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

} // namespace engine
