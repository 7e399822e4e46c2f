/*
 * Builds arrows from plain line segments. The public overloads differ in where the colour comes
 * from and whether the head gets a second pair of rays; they all end in Draw, which takes the ray
 * directions from HeadRay.
 */
#include "Sources/Features/Levels/Debug/GizmoDrawArrow.h"

#include "Engine/Core/Rotation.h"
#include "Engine/Render/DebugDraw.h"
#include "_OstrelCommon/Scripts/Debug/DebugExt.h"

namespace Ostrel::GizmoDrawArrow {
namespace {

// A head ray: the direction's own frame turned by `euler` degrees, its forward scaled.
glm::vec3 HeadRay(const glm::vec3& direction, const glm::vec3& euler, float headLength) {
    // The order of the product matters: the euler turn happens in the arrow's own frame, which is
    // then aligned with the direction. Swapped, the head would turn about the world axes.
    const glm::quat turned = engine::rotation::LookRotation(direction) * engine::rotation::FromEuler(euler);
    return turned * glm::vec3(0.0f, 0.0f, 1.0f) * headLength;
}

void Draw(engine::DebugDraw& draw, const glm::vec3& position, const glm::vec3& direction,
          const glm::vec4& color, float headLength, float headAngle, bool sideways) {
    // The length of `direction` is the length of the shaft; the head has its own length. For
    // direction (0, 0, 3), head length 1 and angle 20, the yaws are 200 and 160 degrees, and both
    // rays end about 0.94 behind the tip and 0.34 to either side.
    const glm::vec3 tip = position + direction;
    Common::DrawLine(draw, position, tip, color);
    Common::DrawLine(draw, tip, tip + HeadRay(direction, {0.0f, 180.0f + headAngle, 0.0f}, headLength),
                     color);
    Common::DrawLine(draw, tip, tip + HeadRay(direction, {0.0f, 180.0f - headAngle, 0.0f}, headLength),
                     color);
    // Turning about x instead of y puts this pair in the plane at right angles to the first.
    if (sideways) {
        Common::DrawLine(draw, tip, tip + HeadRay(direction, {180.0f + headAngle, 0.0f, 0.0f}, headLength),
                         color);
        Common::DrawLine(draw, tip, tip + HeadRay(direction, {180.0f - headAngle, 0.0f, 0.0f}, headLength),
                         color);
    }
}

} // namespace

void ForGizmo(engine::DebugDraw& draw, const glm::vec3& position, const glm::vec3& direction,
              float headLength, float headAngle) {
    Draw(draw, position, direction, draw.color(), headLength, headAngle, false);
}

void ForGizmo(engine::DebugDraw& draw, const glm::vec3& position, const glm::vec3& direction,
              const glm::vec4& color, float headLength, float headAngle) {
    Draw(draw, position, direction, color, headLength, headAngle, false);
}

void ForDebug(engine::DebugDraw& draw, const glm::vec3& position, const glm::vec3& direction,
              float headLength, float headAngle) {
    Draw(draw, position, direction, draw.color(), headLength, headAngle, false);
}

void ForDebug(engine::DebugDraw& draw, const glm::vec3& position, const glm::vec3& direction,
              const glm::vec4& color, float headLength, float headAngle) {
    Draw(draw, position, direction, color, headLength, headAngle, true);
}

} // namespace Ostrel::GizmoDrawArrow
