#pragma once

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include <algorithm>

namespace engine {

template <typename T>
class FieldTable;

// An axis-aligned rectangle: its lower-left corner and its size (y up).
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
    // Edges count as inside, so that rectangles sharing an edge both take it.
    bool Contains(glm::vec2 point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
    // The overlap of two rectangles; an empty overlap has zero size.
    Rect Intersect(const Rect& other) const {
        const glm::vec2 low = glm::max(min(), other.min());
        const glm::vec2 high = glm::max(low, glm::min(max(), other.max()));
        return FromMinMax(low, high);
    }

    friend bool operator==(const Rect&, const Rect&) = default;
    static void DescribeFields(FieldTable<Rect>& fields);
};

// Left, right, top and bottom insets, as layout groups pad their content.
struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    friend bool operator==(const RectOffset&, const RectOffset&) = default;
    static void DescribeFields(FieldTable<RectOffset>& fields);
};

} // namespace engine
