/*
 * Flattens recorded world-space debug shapes into screen-space triangles. Circles are first turned
 * into points; outlines and polylines then become one thin quad per segment, and solid circles a
 * fan around the projected centre. Project decides what can be shown, and a piece with a point it
 * refuses is left out while its neighbours stay. The vertices join the caller's batch as a single
 * untextured, unclipped draw.
 */
#include "Engine/Render/Internal/DebugBatch.h"

#include "Engine/Render/Camera.h"
#include "Engine/Render/DebugDraw.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <cmath>
#include <optional>
#include <vector>

namespace engine::detail {

namespace {

constexpr int kCircleSegments = 32;

std::optional<glm::vec2> Project(const Camera& camera, const glm::vec3& world) {
    const glm::vec3 screen = camera.WorldToScreenPoint(world);
    // Points at or behind the camera have no usable screen position. The negated comparison also
    // refuses a NaN depth, which `screen.z <= 0.0f` would let through.
    if (!(screen.z > 0.0f) || !std::isfinite(screen.x) || !std::isfinite(screen.y))
        return std::nullopt;
    return glm::vec2(screen);
}

void AddSegment(CanvasBatch& batch, glm::vec2 from, glm::vec2 to, float width, glm::vec4 color) {
    const glm::vec2 along = to - from;
    const float length = glm::length(along);
    // Points that project to the same spot give no direction, and the division below would produce
    // NaN.
    if (length <= 0.0f)
        return;
    // Half the width to either side: from (0, 0) to (10, 0) at width 2, `side` is (0, 1) and the
    // quad covers y from -1 to 1.
    const glm::vec2 side = glm::vec2(-along.y, along.x) / length * (width * 0.5f);
    const CanvasVertex a{from - side, {}, color};
    const CanvasVertex b{from + side, {}, color};
    const CanvasVertex c{to + side, {}, color};
    const CanvasVertex d{to - side, {}, color};
    batch.vertices.insert(batch.vertices.end(), {a, b, c, a, c, d});
}

// Points around a circle in the plane across `normal`.
std::vector<glm::vec3> CirclePoints(const DebugDrawCommand& command) {
    const glm::vec3 normal =
        glm::length(command.normal) > 0.0f ? glm::normalize(command.normal) : glm::vec3(0, 0, 1);
    // The helper must not be parallel to the normal, or the cross product is zero and cannot be
    // normalized; a normal along y therefore takes the x axis.
    const glm::vec3 helper = std::abs(normal.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 u = glm::normalize(glm::cross(normal, helper));
    const glm::vec3 v = glm::cross(normal, u);
    std::vector<glm::vec3> points;
    points.reserve(kCircleSegments + 1);
    // The last step repeats the first point, up to rounding, to close the outline: 33 points for
    // 32 segments.
    for (int i = 0; i <= kCircleSegments; ++i) {
        const float angle =
            glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(kCircleSegments);
        points.push_back(command.position + (u * std::cos(angle) + v * std::sin(angle)) * command.radius);
    }
    return points;
}

void AddStrip(CanvasBatch& batch, const Camera& camera, const glm::vec3* points, std::size_t count,
              float width, glm::vec4 color) {
    // Fewer than two points draw nothing. The strip stays open unless its last point repeats the
    // first.
    for (std::size_t i = 1; i < count; ++i) {
        const auto from = Project(camera, points[i - 1]);
        const auto to = Project(camera, points[i]);
        if (from && to)
            AddSegment(batch, *from, *to, width, color);
    }
}

} // namespace

void AppendDebugDraw(const DebugDraw& debugDraw, const Camera& camera, float lineWidth, CanvasBatch& batch) {
    const std::size_t first = batch.vertices.size();
    for (const DebugDrawCommand& command : debugDraw.commands()) {
        switch (command.kind) {
        case DebugDrawCommand::Kind::Polyline: {
            const auto points = debugDraw.PointsOf(command);
            AddStrip(batch, camera, points.data(), points.size(), lineWidth, command.color);
            break;
        }
        case DebugDrawCommand::Kind::Circle: {
            const std::vector<glm::vec3> points = CirclePoints(command);
            AddStrip(batch, camera, points.data(), points.size(), lineWidth, command.color);
            break;
        }
        case DebugDrawCommand::Kind::SolidCircle: {
            const auto center = Project(camera, command.position);
            const std::vector<glm::vec3> points = CirclePoints(command);
            // Without a projected centre the loop never runs; otherwise a fully visible disc gives
            // 32 triangles, or 96 vertices.
            for (std::size_t i = 1; center && i < points.size(); ++i) {
                const auto a = Project(camera, points[i - 1]);
                const auto b = Project(camera, points[i]);
                if (a && b)
                    batch.vertices.insert(batch.vertices.end(), {CanvasVertex{*center, {}, command.color},
                                                                 CanvasVertex{*a, {}, command.color},
                                                                 CanvasVertex{*b, {}, command.color}});
            }
            break;
        }
        case DebugDrawCommand::Kind::Label:
            break;
        }
    }
    // One draw covers all shapes because colour is stored per vertex. No draw is added when
    // nothing was visible, so an otherwise empty batch stays empty.
    if (batch.vertices.size() > first)
        batch.draws.push_back({first, batch.vertices.size() - first, 0, false, {}});
}

} // namespace engine::detail
