/*
 * Stateless helpers for clamping, rounding, interpolating and stepping toward a target. They build
 * on one another: the angle functions reduce to DeltaAngle, which wraps through Repeat, and the
 * clamped interpolations limit their factor with Clamp01.
 */
#include "Engine/Core/Math.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine::math {

float Clamp(float value, float min, float max) {
    if (value < min)
        return min;
    if (value > max)
        return max;
    return value;
}

int Clamp(int value, int min, int max) {
    if (value < min)
        return min;
    if (value > max)
        return max;
    return value;
}

float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

float Round(float value) {
    return std::nearbyint(value);
} // default rounding mode: half to even

int RoundToInt(float value) {
    return static_cast<int>(std::nearbyint(value));
}
int FloorToInt(float value) {
    return static_cast<int>(std::floor(value));
}
int CeilToInt(float value) {
    return static_cast<int>(std::ceil(value));
}

bool Approximately(float a, float b) {
    // The second tolerance matters near zero: for a = b = 0 the relative one is 0, and the strict
    // comparison would fail without it.
    return std::fabs(b - a) < std::max(1e-06f * std::max(std::fabs(a), std::fabs(b)), kEpsilon * 8.0f);
}

float Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

float InverseLerp(float a, float b, float value) {
    // Avoids a division by zero. A reversed range still works: a = 10, b = 0, value = 2.5 gives
    // 0.75.
    if (a == b)
        return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float Repeat(float t, float length) {
    // The floor makes negative input wrap upward: t = -30 with length 360 gives 330. The clamp
    // absorbs rounding that lands slightly outside the range.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // With length 3, t = 4 stays 4 in the doubled range and comes back as 3 - |4 - 3| = 2.
    return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference is 340, which becomes -20, the shorter way.
    if (delta > 180.0f)
        delta -= 360.0f;
    return delta;
}

float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta)
        return target;
    return current + Sign(target - current) * maxDelta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta)
        return target;
    // The target is restated relative to current, so the step crosses the wrap: 350 toward 10 by 5
    // aims at 370 and returns 355. The result is not wrapped.
    return MoveTowards(current, current + delta, maxDelta);
}

namespace {
template <typename V>
V MoveTowardsVector(const V& current, const V& target, float maxDistanceDelta) {
    const V toTarget = target - current;
    const float squared = glm::dot(toTarget, toTarget);
    // The zero test prevents a division by zero below. The sign test is needed because squaring
    // would hide a negative step, which moves away from the target.
    if (squared == 0.0f || (maxDistanceDelta >= 0.0f && squared <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + toTarget / std::sqrt(squared) * maxDistanceDelta;
}
} // namespace

glm::vec2 MoveTowards(const glm::vec2& current, const glm::vec2& target, float maxDistanceDelta) {
    return MoveTowardsVector(current, target, maxDistanceDelta);
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistanceDelta) {
    return MoveTowardsVector(current, target, maxDistanceDelta);
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // Eases both ends: t = 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

} // namespace engine::math
