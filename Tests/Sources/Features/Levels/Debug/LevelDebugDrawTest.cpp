/*
 * Checks the drawing commands that two debug helpers leave in a recorder, with nothing rendered.
 * Each test makes its own runtime and recorder, lets a helper draw into it and reads the commands
 * back, as lines through LinesOf or as circles. The arrow test calls its helper directly, while
 * the marker test attaches a component and steps the runtime so that the component draws by
 * itself.
 */
#include "Engine/Core/Runtime.h"
#include "Engine/Render/DebugDraw.h"
#include "Sources/Features/Levels/Debug/DebugShowCameraViewDirection.h"
#include "Sources/Features/Levels/Debug/GizmoDrawArrow.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Ostrel {
namespace {

struct Line {
    glm::vec3 from;
    glm::vec3 to;
    glm::vec4 color;
};

// Keeps the recording order, which the tests rely on to find an arrow's shaft at index 0 and its
// head rays after it. A polyline is cut down to its two ends, so a bend between them would go
// unnoticed, and it must have at least one point.
std::vector<Line> LinesOf(const engine::DebugDraw& draw) {
    std::vector<Line> lines;
    for (const engine::DebugDrawCommand& command : draw.commands()) {
        if (command.kind == engine::DebugDrawCommand::Kind::Polyline) {
            const auto points = draw.PointsOf(command);
            lines.push_back({points.front(), points.back(), command.color});
        }
    }
    return lines;
}

// The clamp matters for nearly parallel vectors: rounding can push the dot product just past 1,
// where acos gives NaN. Neither vector may have zero length, as it could not be normalised.
float DegreesBetween(const glm::vec3& a, const glm::vec3& b) {
    return glm::degrees(std::acos(glm::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

TEST(GizmoDrawArrow, AShaftAndHeadRaysTurnedBackByTheHeadAngle) {
    struct Case {
        const char* what;
        bool debugWithColour;
        std::size_t lines;
    };
    // The counts are one shaft plus the head: 1 + 2 rays for the gizmo form, 1 + 4 for the debug
    // form.
    const Case cases[] = {{"gizmo", false, 3}, {"debug lines with a colour", true, 5}};
    const glm::vec4 red(1.0f, 0.0f, 0.0f, 1.0f);
    const glm::vec3 position(1.0f, 2.0f, 3.0f);
    const glm::vec3 direction(4.0f, 0.0f, 0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Runtime runtime;
        engine::DebugDraw draw(runtime);
        if (c.debugWithColour) {
            GizmoDrawArrow::ForDebug(draw, position, direction, red, 0.5f, 30.0f);
        } else {
            GizmoDrawArrow::ForGizmo(draw, position, direction, red, 0.5f, 30.0f);
        }
        const std::vector<Line> lines = LinesOf(draw);
        ASSERT_EQ(lines.size(), c.lines);
        EXPECT_EQ(lines[0].from, position);
        EXPECT_EQ(lines[0].to, position + direction);
        // The head rays start at the tip, (5, 2, 3) here, and are measured against the reversed
        // direction. Their length is 0.5 although the shaft is 4 long, so the head size is
        // absolute and not a share of the shaft.
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const glm::vec3 ray = lines[i].to - lines[i].from;
            EXPECT_EQ(lines[i].from, position + direction) << i;
            EXPECT_NEAR(glm::length(ray), 0.5f, 1e-5f) << i;
            EXPECT_NEAR(DegreesBetween(ray, -direction), 30.0f, 1e-3f) << i;
            EXPECT_EQ(lines[i].color, red);
            // The first pair turns about the vertical axis, the second about the sideways one.
            EXPECT_NEAR(i <= 2 ? ray.y : ray.z, 0.0f, 1e-5f) << i;
        }
        // With the arrow along x, turning by 30 degrees about the vertical axis moves the ray ends
        // 0.5 * sin 30 = 0.25 to either side in z, and the ray on the larger z is recorded first.
        EXPECT_GT(lines[1].to.z, lines[2].to.z); // one ray to each side
    }
}

TEST(DebugShowCameraViewDirection, AMarkerAboveAndBehindEachChunkOrTheOrigin) {
    engine::Runtime runtime;
    engine::DebugDraw draw(runtime);
    DebugShowCameraViewDirection& view =
        runtime.CreateGameObject("CameraView").AddComponent<DebugShowCameraViewDirection>();
    // Counts a marker once by its circle facing along x and ignores circles with another normal.
    // The radius and colour are checked on the way.
    const auto markers = [&] {
        std::vector<glm::vec3> centres;
        for (const engine::DebugDrawCommand& command : draw.commands()) {
            if (command.kind == engine::DebugDrawCommand::Kind::Circle && command.normal.x == 1.0f) {
                EXPECT_EQ(command.radius, 0.5f);
                EXPECT_EQ(command.color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
                centres.push_back(command.position);
            }
        }
        return centres;
    };

    view.DrawMarkers(); // without a recorder nothing is drawn
    EXPECT_TRUE(draw.commands().empty());

    view.SetDebugDraw(&draw);
    runtime.Step(0.1f);
    // No object carries the chunks' name yet, so the marker is the bare offset (0, 15, -15) from
    // the origin.
    EXPECT_EQ(markers(), std::vector<glm::vec3>{glm::vec3(0.0f, 15.0f, -15.0f)});
    const std::vector<Line> arrow = LinesOf(draw);
    ASSERT_EQ(arrow.size(), 3U);
    EXPECT_EQ(arrow[0].to - arrow[0].from, glm::vec3(0.0f, 0.0f, 3.0f));
    EXPECT_NEAR(glm::length(arrow[1].to - arrow[1].from), 1.0f, 1e-5f);

    engine::GameObject& chunks = runtime.CreateGameObject(DebugShowCameraViewDirection::kChunksName);
    runtime.Step(0.1f);
    // A single marker after a second step also shows that the commands of the step before are no
    // longer in the recorder.
    EXPECT_EQ(markers().size(), 1U); // no children: still the origin
    for (const float z : {10.0f, 40.0f}) {
        engine::GameObject& chunk = runtime.CreateGameObject("Chunk");
        chunk.transform().SetParent(&chunks.transform());
        chunk.transform().SetPosition({0.0f, 0.0f, z});
    }
    runtime.Step(0.1f);
    // The offset is added to each chunk's position: z 10 - 15 = -5 and 40 - 15 = 25. The origin's
    // marker is gone once there are children.
    EXPECT_EQ(markers(), (std::vector<glm::vec3>{{0.0f, 15.0f, -5.0f}, {0.0f, 15.0f, 25.0f}}));
}

} // namespace
} // namespace Ostrel
