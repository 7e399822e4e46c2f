#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine::math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// The smallest positive float that is not a denormal.
inline constexpr float kEpsilon = 1.17549435e-38f;

// Tests the minimum first, so the result is defined when min > max: a value
// below min gives min, else a value above max gives max.
float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);

// Rounds to the nearest integer; a value exactly halfway goes to the even one
// (0.5 -> 0, 1.5 -> 2, -2.5 -> -2).
float Round(float value);
int RoundToInt(float value);
int FloorToInt(float value);
int CeilToInt(float value);

// True when a and b differ by less than a millionth of the larger magnitude,
// or by less than 8 times the smallest float near zero.
bool Approximately(float a, float b);

float Sign(float value); // 1 for zero and positive values, -1 otherwise

float Lerp(float a, float b, float t); // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float value); // 0 when a == b

// Wraps t into [0, length).
float Repeat(float t, float length);
float PingPong(float t, float length);
// Shortest signed difference from current to target in degrees, in [-180, 180].
float DeltaAngle(float current, float target);
// Lerp along the shortest way round; t clamped to [0, 1].
float LerpAngle(float a, float b, float t);

float MoveTowards(float current, float target, float maxDelta);
float MoveTowardsAngle(float current, float target, float maxDelta);
glm::vec2 MoveTowards(const glm::vec2& current, const glm::vec2& target, float maxDistanceDelta);
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistanceDelta);

float SmoothStep(float from, float to, float t);

} // namespace engine::math
