/*
 * Blends two physics poses and writes the result to a transform. Positions are mixed linearly and
 * rotations by a normalised mix, unless both rotations match.
 */
#include "Sources/Features/Physics/Utils/PoseInterpolation.h"

#include "Engine/Core/Transform.h"

#include <algorithm>
#include <cmath>

namespace Ostrel {
namespace {

// NaN never equals itself, so without the second test a NaN rotation would count as changed and be
// written.
bool SameComponent(float a, float b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool SameRotation(const glm::quat& a, const glm::quat& b) {
    return SameComponent(a.x, b.x) && SameComponent(a.y, b.y) && SameComponent(a.z, b.z) &&
           SameComponent(a.w, b.w);
}

// Normalised linear interpolation along the shorter way round.
glm::quat Nlerp(const glm::quat& from, glm::quat to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // A quaternion and its negative stand for the same rotation; flipping one avoids turning the
    // long way round.
    if (glm::dot(from, to) < 0.0f)
        to = -to;
    // The weighted sum of two unit quaternions is generally shorter than one, hence the
    // normalising.
    return glm::normalize(from * (1.0f - t) + to * t);
}

} // namespace

void ShowInterpolatedPose(engine::Transform& transform, const PhysicsSnapshot& previous,
                          const PhysicsSnapshot& current, float interpolation) {
    const float f = std::clamp(interpolation, 0.0f, 1.0f);
    const glm::vec3 position = previous.position + (current.position - previous.position) * f;
    if (SameRotation(previous.rotation, current.rotation)) {
        transform.SetPosition(position);
        return;
    }
    transform.SetPositionAndRotation(position, Nlerp(previous.rotation, current.rotation, interpolation));
}

} // namespace Ostrel
