/*
 * Breaks boxes, crosses and circles into single lines for the debug-draw recorder. Every shape
 * ends in DrawLine, which sets the colour for one two-point polyline and then takes it off again,
 * so no shape leaves its colour behind for the next. A circle takes one step more and goes through
 * DrawCircleSegment for each of its pieces.
 */
#include "_OstrelCommon/Scripts/Debug/DebugExt.h"

#include "Engine/Core/Rotation.h"
#include "Engine/Render/DebugDraw.h"

#include <array>

namespace Ostrel::Common {

void DrawLine(engine::DebugDraw& draw, const glm::vec3& from, const glm::vec3& to, const glm::vec4& color) {
    const std::array<glm::vec3, 2> points{from, to};
    // Push and pop must stay paired: without the pop, whatever is drawn next would inherit this
    // colour.
    draw.PushColor(color);
    draw.Polyline(points);
    draw.PopColor();
}

namespace DebugExt {

void DrawBox2D(engine::DebugDraw& draw, const glm::vec2& origin, const glm::vec2& size,
               const glm::vec4& color) {
    // With origin (1, 2) and size (4, 2), half is (2, 1): the top left corner is (-1, 3) and the
    // bottom right one (3, 1).
    const glm::vec2 half = size * 0.5f;
    const glm::vec3 topLeft(origin.x - half.x, origin.y + half.y, 0.0f);
    const glm::vec3 topRight(origin.x + half.x, origin.y + half.y, 0.0f);
    const glm::vec3 bottomLeft(origin.x - half.x, origin.y - half.y, 0.0f);
    const glm::vec3 bottomRight(origin.x + half.x, origin.y - half.y, 0.0f);
    DrawLine(draw, topLeft, topRight, color);
    DrawLine(draw, topLeft, bottomLeft, color);
    DrawLine(draw, bottomLeft, bottomRight, color);
    DrawLine(draw, topRight, bottomRight, color);
}

void DarwCross(engine::DebugDraw& draw, const glm::vec3& point, float size, const glm::vec4& color) {
    // `size` is the reach to each side of the point, so a size of 2 gives strokes 4 long.
    DrawLine(draw, point - glm::vec3(size, 0.0f, 0.0f), point + glm::vec3(size, 0.0f, 0.0f), color);
    DrawLine(draw, point - glm::vec3(0.0f, size, 0.0f), point + glm::vec3(0.0f, size, 0.0f), color);
}

void DrawCircle(engine::DebugDraw& draw, const glm::vec3& origin, float radius, const glm::vec4& color) {
    constexpr int kSegments = 30;
    const glm::vec3 flat(origin.x, origin.y, 0.0f);
    for (int i = 0; i < kSegments; ++i) {
        // The cast keeps the division in floats; in integers i / 30 would be 0 for every i of the
        // loop. Each piece spans 12 degrees, and the last one ends at 30 / 30 = 1, a full turn,
        // which closes the circle.
        DrawCircleSegment(draw, flat, radius, static_cast<float>(i) / kSegments,
                          static_cast<float>(i + 1) / kSegments, color);
    }
}

void DrawCircleSegment(engine::DebugDraw& draw, const glm::vec3& origin, float radius, float start, float end,
                       const glm::vec4& color) {
    const glm::vec3 spoke(0.0f, radius, 0.0f);
    const glm::vec3 axis(0.0f, 0.0f, 1.0f);
    // Fractions become degrees here, so 0.25 is 90. Turning about z leaves both ends at the z of
    // `origin`.
    DrawLine(draw, origin + engine::rotation::AngleAxis(start * 360.0f, axis) * spoke,
             origin + engine::rotation::AngleAxis(end * 360.0f, axis) * spoke, color);
}

} // namespace DebugExt

namespace GizmosExt {

void DrawBox(engine::DebugDraw& draw, const glm::vec3& origin, const glm::vec3& size,
             const glm::vec4& color) {
    const glm::vec3 lo = origin - size * 0.5f;
    const glm::vec3 hi = origin + size * 0.5f;
    const glm::vec3 upperCorner(lo.x, hi.y, hi.z);
    const glm::vec3 lowerCorner(hi.x, lo.y, lo.z);
    draw.PushColor(color);
    DrawLine(draw, upperCorner, hi, color);
    DrawLine(draw, upperCorner, lo, color);
    DrawLine(draw, lowerCorner, lo, color);
    DrawLine(draw, lowerCorner, hi, color);
    draw.PopColor();
}

} // namespace GizmosExt
} // namespace Ostrel::Common
