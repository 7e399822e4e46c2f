#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class DebugDraw;
}

namespace Ostrel::Common {

inline constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Debug lines of the developer views, drawn into the engine's debug-draw
// recorder; nothing of the game calls them.
namespace DebugExt {

// The outline of the rectangle centred at `origin` with sides `size`: top,
// left, bottom and right edges.
void DrawBox2D(engine::DebugDraw& draw, const glm::vec2& origin, const glm::vec2& size,
               const glm::vec4& color = kWhite);
// Lines from point - size to point + size along x, then along y.
void DarwCross(engine::DebugDraw& draw, const glm::vec3& point, float size, const glm::vec4& color = kWhite);
// 30 segments around `origin` (its z taken as 0) in the x-y plane.
void DrawCircle(engine::DebugDraw& draw, const glm::vec3& origin, float radius,
                const glm::vec4& color = kWhite);
// One line between the points of the circle at fractions `start` and `end`
// of a turn about z from (0, radius, 0).
void DrawCircleSegment(engine::DebugDraw& draw, const glm::vec3& origin, float radius, float start, float end,
                       const glm::vec4& color = kWhite);

} // namespace DebugExt

// Editor gizmos, drawn into the same recorder.
namespace GizmosExt {

// Four edges of the box centred at `origin` with sides `size`, in `color`
// (the colour before is restored afterwards).
void DrawBox(engine::DebugDraw& draw, const glm::vec3& origin, const glm::vec3& size, const glm::vec4& color);

} // namespace GizmosExt

// A line in `color`; the building block of the helpers above.
void DrawLine(engine::DebugDraw& draw, const glm::vec3& from, const glm::vec3& to, const glm::vec4& color);

} // namespace Ostrel::Common
