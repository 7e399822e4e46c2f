#pragma once

namespace Ostrel {

// The drag-to-scroll model of the main-menu panels, held by reference.
class Scroller {
public:
    virtual ~Scroller() = default;
};

} // namespace Ostrel
