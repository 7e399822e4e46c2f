#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Ostrel::Common::Splines {

// The point at `t` of the quadratic Bezier curve from p0 to p2 pulled by p1,
// per component; t is not clamped, so values outside 0..1 extrapolate.
template <typename Point>
Point QuadraticBezier(const Point& p0, const Point& p1, const Point& p2, float t) {
    const float u = 1.0F - t;
    return u * (u * p0 + t * p1) + t * (u * p1 + t * p2);
}

inline float QuadraticBezier(float p0, float p1, float p2, float t) {
    return QuadraticBezier<float>(p0, p1, p2, t);
}
inline glm::vec2 QuadraticBezier(const glm::vec2& p0, const glm::vec2& p1, const glm::vec2& p2, float t) {
    return QuadraticBezier<glm::vec2>(p0, p1, p2, t);
}
inline glm::vec3 QuadraticBezier(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, float t) {
    return QuadraticBezier<glm::vec3>(p0, p1, p2, t);
}

} // namespace Ostrel::Common::Splines
