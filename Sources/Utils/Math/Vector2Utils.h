#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Ostrel {

struct Vector2Utils {
    static glm::vec2 ToVector2(const glm::vec3& v) { return {v.x, v.y}; }
    // An angle in degrees brought into [0, 360] (360 itself stays), in one step
    // whatever its size; infinities and NaN give NaN.
    static float NormalizeRotation(float rotation);
    // Interpolates between two angles in degrees along the shorter arc; t is
    // clamped to [0, 1] and the result normalised.
    static float LerpRotation(float from, float to, float t);
    // v turned counter-clockwise by angle (degrees unless useRadians).
    static glm::vec2 Rotate(const glm::vec2& v, float angle, bool useRadians);
};

} // namespace Ostrel
