#pragma once

#include <glm/vec2.hpp>

namespace engine {

// An axis-aligned rectangle: its lower-left corner and its size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    // Edges included.
    bool Contains(glm::vec2 point) const {
        return x <= point.x && point.x <= x + width && y <= point.y && point.y <= y + height;
    }
    // Each coordinate multiplied by the size on its axis: a rectangle in
    // fractions of a screen turned into one in pixels.
    Rect Scaled(glm::vec2 size) const { return {x * size.x, y * size.y, width * size.x, height * size.y}; }

    bool operator==(const Rect&) const = default;
};

} // namespace engine
