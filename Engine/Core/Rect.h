#pragma once

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace engine {

// An axis-aligned rectangle: its lower-left corner and its size.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static Rect FromMinMax(glm::vec2 min, glm::vec2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }

    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Edges included.
    bool Contains(glm::vec2 point) const {
        return x <= point.x && point.x <= x + width && y <= point.y && point.y <= y + height;
    }
    // Each coordinate multiplied by the size on its axis: a rectangle in
    // fractions of a screen turned into one in pixels.
    Rect Scaled(glm::vec2 size) const { return {x * size.x, y * size.y, width * size.x, height * size.y}; }
    // The overlap of two rectangles; an empty overlap has zero size.
    Rect Intersect(const Rect& other) const {
        const glm::vec2 low = glm::max(min(), other.min());
        const glm::vec2 high = glm::max(low, glm::min(max(), other.max()));
        return FromMinMax(low, high);
    }

    bool operator==(const Rect&) const = default;
};

} // namespace engine
