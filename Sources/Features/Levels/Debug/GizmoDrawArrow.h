#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class DebugDraw;
}

namespace Ostrel::GizmoDrawArrow {

inline constexpr float kDefaultHeadLength = 0.25f;
inline constexpr float kDefaultHeadAngle = 20.0f;

// An arrow as editor gizmo lines: a ray from `position` along `direction`
// and, from its tip, two rays of `headLength` turned 180 plus and minus
// `headAngle` degrees about the vertical axis.
void ForGizmo(engine::DebugDraw& draw, const glm::vec3& position, const glm::vec3& direction,
              float headLength = kDefaultHeadLength, float headAngle = kDefaultHeadAngle);
void ForGizmo(engine::DebugDraw& draw, const glm::vec3& position, const glm::vec3& direction,
              const glm::vec4& color, float headLength = kDefaultHeadLength,
              float headAngle = kDefaultHeadAngle);
// The same as debug lines; with a colour the head also has the two rays
// turned about the sideways axis.
void ForDebug(engine::DebugDraw& draw, const glm::vec3& position, const glm::vec3& direction,
              float headLength = kDefaultHeadLength, float headAngle = kDefaultHeadAngle);
void ForDebug(engine::DebugDraw& draw, const glm::vec3& position, const glm::vec3& direction,
              const glm::vec4& color, float headLength = kDefaultHeadLength,
              float headAngle = kDefaultHeadAngle);

} // namespace Ostrel::GizmoDrawArrow
