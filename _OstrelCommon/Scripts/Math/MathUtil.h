#pragma once

#include <glm/vec2.hpp>

#include <cmath>

namespace Ostrel::Common::MathUtil {

// The unit vector at `degrees` from the x axis, counter-clockwise.
inline glm::vec2 Vector2FromAngle(float degrees) {
    const float radians = degrees * (3.14159265358979323846F / 180.0F);
    return {std::cos(radians), std::sin(radians)};
}

} // namespace Ostrel::Common::MathUtil
