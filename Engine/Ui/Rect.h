#pragma once

#include "Engine/Core/Rect.h"

namespace engine {

template <typename T>
class FieldTable;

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
