/*
 * Converts between quaternions, Euler angles and look directions, and measures or limits the turn
 * between two rotations. FromEuler and ToEuler rely on the same axis order, so a change to one
 * needs the matching change in the other. Zero axes and zero forward vectors give the identity
 * rather than a division by zero.
 */
#include "Engine/Core/Rotation.h"

#include "Engine/Core/Math.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_access.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>

namespace engine::rotation {

namespace {
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input, so -30 stays -30 here and becomes 330.
    if (wrapped < 0.0f)
        wrapped += 360.0f;
    // A tiny negative remainder such as -1e-6 rounds to exactly 360 in the addition above; this
    // brings it to 0.
    if (wrapped >= 360.0f)
        wrapped -= 360.0f;
    return wrapped;
}
} // namespace

glm::quat Identity() {
    return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
    const float length = glm::length(axis);
    if (length < 1e-8f)
        return Identity();
    return glm::angleAxis(degrees * math::kDeg2Rad, axis / length);
}

glm::quat FromEuler(const glm::vec3& degrees) {
    return AngleAxis(degrees.y, {0, 1, 0}) * AngleAxis(degrees.x, {1, 0, 0}) *
           AngleAxis(degrees.z, {0, 0, 1});
}

glm::vec3 ToEuler(const glm::quat& rotation) {
    // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // For this axis order the element equals -sin(x), hence the negation before asin.
    const float r12 = m[2][1];
    float x, y, z;
    // Past about 89.7 degrees of pitch the terms used for y and z shrink toward zero, and atan2
    // would return noise.
    if (std::fabs(r12) < 0.99999f) {
        x = std::asin(std::clamp(-r12, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: Y and Z turn about the same axis.
        x = r12 < 0.0f ? math::kPi / 2.0f : -math::kPi / 2.0f;
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {WrapDegrees(x * math::kRad2Deg), WrapDegrees(y * math::kRad2Deg),
            WrapDegrees(z * math::kRad2Deg)};
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float length = glm::length(forward);
    if (length < 1e-8f)
        return Identity();
    const glm::vec3 z = forward / length;
    // The operand order matters: up (0, 1, 0) and forward (0, 0, 1) give right (1, 0, 0), while
    // swapping them would negate it.
    glm::vec3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) {
        // Up is parallel to forward: keep +X as the right vector.
        const glm::vec3 alternativeUp(0.0f, 0.0f, z.y > 0.0f ? -1.0f : 1.0f);
        x = glm::cross(alternativeUp, z);
    }
    x = glm::normalize(x);
    const glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

float Angle(const glm::quat& a, const glm::quat& b) {
    // q and -q are the same rotation, so the sign is dropped; the cap keeps rounding from pushing
    // acos out of its domain.
    const float dot = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    // The dot product is the cosine of half the angle: 0.7071 gives 45, doubled to 90.
    return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * math::kRad2Deg;
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f)
        return to;
    // With 90 degrees to go and a limit of 30, the fraction is 1/3; the cap at 1 prevents
    // overshoot.
    return glm::slerp(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

} // namespace engine::rotation
