#pragma once

namespace Ostrel {

// The drag-to-scroll model of the main-menu panels, held by reference.
class Scroller {
public:
    virtual ~Scroller() = default;
    // The player is swiping the panels sideways; buttons under the finger
    // take no click meanwhile.
    virtual bool IsDraggingHorizontally() const = 0;
};

} // namespace Ostrel
