/*
 * Normalises and interpolates angles in degrees, and rotates vectors. LerpRotation normalises both
 * ends, takes the shorter way round and normalises the result; Rotate stands alone, computing in
 * double and narrowing at the end.
 */
#include "Sources/Utils/Math/Vector2Utils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Ostrel {

namespace {

constexpr float kFullTurn = 360.0f;
constexpr float kHalfTurn = 180.0f;
constexpr double kDegreesToRadians = 0.017453292;

} // namespace

float Vector2Utils::NormalizeRotation(float rotation) {
    if (!std::isfinite(rotation))
        return std::numeric_limits<float>::quiet_NaN();
    if (rotation < 0.0f) {
        // Adding whole turns until not negative: -360 lands on 0, never on 360.
        const float rest = std::fmod(rotation, kFullTurn);
        // For -370 the rest is -10 and the result 350.
        return rest < 0.0f ? rest + kFullTurn : 0.0f;
    }
    if (rotation > kFullTurn) {
        // Taking whole turns off until at most 360: a multiple of 360 stops at 360.
        const float rest = std::fmod(rotation, kFullTurn);
        return rest == 0.0f ? kFullTurn : rest;
    }
    return rotation;
}

float Vector2Utils::LerpRotation(float from, float to, float t) {
    from = NormalizeRotation(from);
    to = NormalizeRotation(to);
    // From 350 to 10 the difference is -340, so the end becomes 370 and halfway gives 360, not
    // 180. Ends exactly 180 apart are left as they are.
    if (std::fabs(to - from) > kHalfTurn)
        to += to > from ? -kFullTurn : kFullTurn;
    // The shifted end can lie outside the range: in that example t = 1 gives 370, which comes back
    // as 10.
    return NormalizeRotation(from + std::clamp(t, 0.0f, 1.0f) * (to - from));
}

glm::vec2 Vector2Utils::Rotate(const glm::vec2& v, float angle, bool useRadians) {
    const double radians =
        useRadians ? static_cast<double>(angle) : static_cast<double>(angle) * kDegreesToRadians;
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    const double x = v.x;
    const double y = v.y;
    return {static_cast<float>(x * cosine - y * sine), static_cast<float>(x * sine + y * cosine)};
}

} // namespace Ostrel
