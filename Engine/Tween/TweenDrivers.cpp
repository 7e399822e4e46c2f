/*
 * Computes rotations, punches, shakes, jumps and paths from a progress value and passes the result
 * to a setter. Apply works from the stored start, not from the value last written, so progress may
 * jump or run backwards. Rotations and paths need their ends or points captured before Apply.
 * Punches, shakes and paths clamp progress to 0..1, while rotations and the straight part of a
 * jump follow an overshooting ease past the end.
 */
#include "Engine/Tween/Internal/TweenDrivers.h"

#include "Engine/Core/Rotation.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine::tween {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr int kSamplesPerCurveSegment = 16;

// Runs from p1 at t = 0 to p2 at t = 1; p0 and p3 only shape the tangents, so neighbouring
// segments join smoothly.
glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                     float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

// A uniform z with a uniform angle spreads directions evenly over the sphere.
glm::vec3 RandomUnitVector(const std::function<float()>& random01) {
    const float z = random01() * 2.0f - 1.0f;
    const float angle = random01() * 2.0f * kPi;
    const float radius = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {radius * std::cos(angle), radius * std::sin(angle), z};
}

} // namespace

glm::quat QuaternionFromEuler(const glm::vec3& degrees) {
    return rotation::FromEuler(degrees);
}

glm::vec3 EulerFromQuaternion(const glm::quat& q) {
    return rotation::ToEuler(q);
}

// Fills only the fields that Apply reads for the current mode. The axis modes ignore `relative`,
// since their angles are added anyway.
void RotationDriver::SetEnds(const glm::quat& from, const glm::vec3& fromEuler, const glm::vec3& toEuler,
                             bool relative) {
    start = from;
    startEuler = fromEuler;
    switch (mode) {
    case RotateMode::Fast: {
        const glm::quat target =
            relative ? from * QuaternionFromEuler(toEuler) : QuaternionFromEuler(toEuler);
        glm::quat delta = target * glm::inverse(from);
        // q and -q are the same rotation, and a negative w means a turn above 180 degrees. A 270
        // degree turn becomes 90 degrees the other way.
        if (delta.w < 0.0f)
            delta = -delta; // the short way round
        angle = glm::angle(delta);
        // A turn near zero has no usable axis, so a fixed unit axis stands in.
        axis = angle > 1e-6f ? glm::axis(delta) : glm::vec3(0.0f, 0.0f, 1.0f);
        break;
    }
    // Blending Euler angles keeps whole turns: 0 to 720 about one axis spins twice, where Fast
    // would see no turn.
    case RotateMode::FastBeyond360:
        endEuler = relative ? fromEuler + toEuler : toEuler;
        break;
    case RotateMode::WorldAxisAdd:
    case RotateMode::LocalAxisAdd:
        addEuler = toEuler;
        break;
    }
}

void RotationDriver::Capture(bool relative) {
    const glm::quat now = get();
    SetEnds(now, EulerFromQuaternion(now), param, relative);
}

// Ends by moving the target to the start, so a repeated call should pass readCurrent as false;
// otherwise it would take that start for the resting rotation.
void RotationDriver::ApplyFrom(bool relative, bool readCurrent) {
    if (readCurrent)
        current = get();
    const glm::quat now = current;
    const glm::vec3 nowEuler = EulerFromQuaternion(now);
    switch (mode) {
    case RotateMode::Fast:
    case RotateMode::FastBeyond360: {
        const glm::vec3 fromEuler = relative ? nowEuler + param : param;
        // Run from the given rotation back to the present one.
        SetEnds(QuaternionFromEuler(fromEuler), fromEuler, nowEuler, false);
        break;
    }
    case RotateMode::WorldAxisAdd:
        SetEnds(QuaternionFromEuler(param) * now, nowEuler, -param, false);
        break;
    case RotateMode::LocalAxisAdd:
        SetEnds(now * QuaternionFromEuler(param), nowEuler, -param, false);
        break;
    }
    set(start);
}

void RotationDriver::Apply(float progress) {
    switch (mode) {
    case RotateMode::Fast:
        set(glm::angleAxis(angle * progress, axis) * start);
        return;
    case RotateMode::FastBeyond360:
        set(QuaternionFromEuler(startEuler + (endEuler - startEuler) * progress));
        return;
    // Multiplying on the left turns about the world axes; on the right, as in the next case, about
    // the object's own.
    case RotateMode::WorldAxisAdd:
        set(QuaternionFromEuler(addEuler * progress) * start);
        return;
    case RotateMode::LocalAxisAdd:
        set(start * QuaternionFromEuler(addEuler * progress));
        return;
    }
}

// In degrees, and valid only once SetEnds has run. A 90 degree turn at a speed of 45 takes 2
// seconds.
float RotationDriver::Distance() const {
    switch (mode) {
    case RotateMode::Fast:
        return glm::degrees(angle);
    case RotateMode::FastBeyond360:
        return glm::length(endEuler - startEuler);
    case RotateMode::WorldAxisAdd:
    case RotateMode::LocalAxisAdd:
        return glm::length(addEuler);
    }
    return 0.0f;
}

void PunchDriver::Apply(float progress) {
    const float t = std::clamp(progress, 0.0f, 1.0f);
    float wave = std::sin(2.0f * kPi * oscillations * t);
    // Elasticity scales only the swing behind the start. With one oscillation and elasticity 0.5,
    // t = 0.75 gives -0.5 * 0.25, or -0.125 of the punch.
    if (wave < 0.0f)
        wave *= elasticity;
    set(start + punch * ((1.0f - t) * wave));
}

void ShakeDriver::Apply(float progress) {
    // Also keeps the unsigned size() - 2 below from wrapping.
    if (offsets.size() < 2) {
        set(start);
        return;
    }
    const float t = std::clamp(progress, 0.0f, 1.0f);
    const float scaled = t * static_cast<float>(offsets.size() - 1);
    // Keeps index + 1 valid at the end: with 5 offsets, t = 1 gives index 3 and local 1, the last
    // offset.
    const std::size_t index = std::min(static_cast<std::size_t>(scaled), offsets.size() - 2);
    const float local = scaled - static_cast<float>(index);
    set(start + offsets[index] + (offsets[index + 1] - offsets[index]) * local);
}

void JumpDriver::Apply(float progress) {
    glm::vec3 position = start + (end - start) * progress;
    const float hops = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(std::max(1, jumps));
    float local = hops - std::floor(hops);
    if (progress >= 1.0f)
        local = 0.0f;
    const float upLength = glm::length(up);
    // The arc 4x(1 - x) peaks at 1 in mid-hop, so `power` is the height whatever the length of
    // `up`. With 2 jumps the first peak is at progress 0.25.
    if (upLength > 1e-5f)
        position += (up / upLength) * (power * 4.0f * local * (1.0f - local));
    set(position);
}

void PathDriver::Capture(bool relative) {
    const glm::vec3 origin = get();
    points.clear();
    lengths.clear();
    // Control points: the start, then the waypoints.
    std::vector<glm::vec3> controls;
    controls.reserve(waypoints.size() + 1);
    controls.push_back(origin);
    // Relative waypoints are offsets from the origin, not from the waypoint before.
    for (const glm::vec3& waypoint : waypoints)
        controls.push_back(relative ? origin + waypoint : waypoint);

    if (type == PathType::Linear || controls.size() < 3) {
        points = controls;
    } else {
        points.push_back(controls.front());
        for (std::size_t i = 0; i + 1 < controls.size(); ++i) {
            const glm::vec3& p0 = controls[i == 0 ? 0 : i - 1];
            const glm::vec3& p1 = controls[i];
            const glm::vec3& p2 = controls[i + 1];
            const glm::vec3& p3 = controls[std::min(i + 2, controls.size() - 1)];
            // Starts at 1 because the segment's first point is already stored. Three waypoints
            // give 3 segments and 1 + 3 * 16 = 49 points.
            for (int s = 1; s <= kSamplesPerCurveSegment; ++s) {
                points.push_back(CatmullRom(p0, p1, p2, p3, static_cast<float>(s) / kSamplesPerCurveSegment));
            }
        }
    }
    // lengths[i] is the distance along the path to points[i]; Apply relies on both lists having
    // the same size.
    float total = 0.0f;
    lengths.push_back(0.0f);
    for (std::size_t i = 1; i < points.size(); ++i) {
        total += glm::length(points[i] - points[i - 1]);
        lengths.push_back(total);
    }
}

void PathDriver::Apply(float progress) {
    if (points.empty())
        return;
    const float total = lengths.back();
    if (points.size() == 1 || total <= 0.0f) {
        set(points.front());
        return;
    }
    const float distance = std::clamp(progress, 0.0f, 1.0f) * total;
    // Searching by distance keeps the speed even however the points are spaced. As lengths[0] is
    // 0, `next` is at least 1. For lengths 0, 3, 7 and progress 0.5, distance 3.5 lies 0.125 of
    // the way from point 1 to point 2.
    const auto upper = std::upper_bound(lengths.begin(), lengths.end(), distance);
    if (upper == lengths.end()) {
        set(points.back());
        return;
    }
    const std::size_t next = static_cast<std::size_t>(upper - lengths.begin());
    const std::size_t previous = next - 1;
    const float span = lengths[next] - lengths[previous];
    const float local = span > 0.0f ? (distance - lengths[previous]) / span : 0.0f;
    set(points[previous] + (points[next] - points[previous]) * local);
}

// The first and last offsets are zero, so a shake begins and ends at its start.
std::vector<glm::vec3> MakeShakeOffsets(int count, const glm::vec3& strength, float randomness, bool fadeOut,
                                        const std::function<float()>& random01) {
    const int steps = std::max(2, count);
    std::vector<glm::vec3> offsets;
    offsets.reserve(static_cast<std::size_t>(steps) + 1);
    offsets.emplace_back(0.0f);
    const float mix = std::clamp(randomness, 0.0f, 180.0f) / 180.0f;
    glm::vec3 direction = RandomUnitVector(random01);
    for (int i = 1; i < steps; ++i) {
        // Randomness 0 flips the direction at each step, 180 takes a fresh random one, and values
        // between blend the two. A blend that cancels out falls back to the flip.
        const glm::vec3 turned = glm::mix(-direction, RandomUnitVector(random01), mix);
        const float length = glm::length(turned);
        direction = length > 1e-5f ? turned / length : -direction;
        // With 4 steps the fade runs 0.75, 0.5, 0.25.
        const float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(steps) : 1.0f;
        offsets.push_back(direction * strength * fade);
    }
    offsets.emplace_back(0.0f);
    return offsets;
}

} // namespace engine::tween
