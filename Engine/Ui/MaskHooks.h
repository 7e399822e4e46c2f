#pragma once

#include <glm/vec2.hpp>

namespace engine {

struct DrawItem;
class Graphic;

// Hooks for masks beyond rectangle clipping (a cut-out mask fitted over a
// target, for instance). A component implementing them sits on a graphic's
// object or on one of its parents inside the canvas.

// Refuses pointer hits: a graphic that passed its rectangle and clipping
// tests is hit only where every filter over it lets the screen point through.
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(glm::vec2 screenPoint, const Graphic& graphic) const = 0;
};

// Changes how a graphic draws (sets the cut-out of its draw item, say).
class IDrawModifier {
public:
    virtual ~IDrawModifier() = default;
    virtual void ModifyDrawItem(DrawItem& item) const = 0;
};

} // namespace engine
