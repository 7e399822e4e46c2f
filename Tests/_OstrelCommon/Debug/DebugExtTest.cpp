/*
 * Checks the line segments that the debug shapes record, by calling a drawing helper and reading
 * the recorded commands back from the draw object. Lines turns those commands into pairs of
 * endpoints, so comparing whole lists pins the order and direction of the segments as well as
 * their positions. The cross and the gizmo box are also checked for leaving the caller's current
 * colour as it was.
 */
#include "_OstrelCommon/Scripts/Debug/DebugExt.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Render/DebugDraw.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace Ostrel::Common {
namespace {

using Line = std::pair<glm::vec3, glm::vec3>;

class DebugExtTest : public ::testing::Test {
protected:
    // Every recorded call must be a two-point line in `color`.
    std::vector<Line> Lines(const glm::vec4& color) const {
        std::vector<Line> lines;
        for (const engine::DebugDrawCommand& command : draw_.commands()) {
            EXPECT_EQ(command.kind, engine::DebugDrawCommand::Kind::Polyline);
            EXPECT_EQ(command.color, color);
            const auto points = draw_.PointsOf(command);
            EXPECT_EQ(points.size(), 2U);
            // The expectation above reports a wrong count but does not stop the function, so this
            // guard keeps a short command from being indexed past its end.
            if (points.size() == 2) {
                lines.emplace_back(points[0], points[1]);
            }
        }
        return lines;
    }

    static constexpr glm::vec4 kBlue{0.0f, 0.0f, 1.0f, 1.0f};
    engine::Runtime runtime_;
    // Built from runtime_, so it must stay declared after it: members are initialised in
    // declaration order.
    engine::DebugDraw draw_{runtime_};
};

TEST_F(DebugExtTest, ABoxIsItsTopLeftBottomAndRightEdgesInWhiteByDefault) {
    // Centre (1, 2) and size (4, 2) give half sizes 2 and 1, so x runs from -1 to 3 and y from 1
    // to 3.
    DebugExt::DrawBox2D(draw_, {1.0f, 2.0f}, {4.0f, 2.0f});
    const std::vector<Line> expected{{{-1.0f, 3.0f, 0.0f}, {3.0f, 3.0f, 0.0f}},
                                     {{-1.0f, 3.0f, 0.0f}, {-1.0f, 1.0f, 0.0f}},
                                     {{-1.0f, 1.0f, 0.0f}, {3.0f, 1.0f, 0.0f}},
                                     {{3.0f, 3.0f, 0.0f}, {3.0f, 1.0f, 0.0f}}};
    EXPECT_EQ(Lines(kWhite), expected);
}

TEST_F(DebugExtTest, ACrossIsALineAlongXThenOneAlongY) {
    // The 0.5 is the reach to either side of the centre, so each line is 1 long, and z stays at 5.
    DebugExt::DarwCross(draw_, {1.0f, 1.0f, 5.0f}, 0.5f, kBlue);
    const std::vector<Line> expected{{{0.5f, 1.0f, 5.0f}, {1.5f, 1.0f, 5.0f}},
                                     {{1.0f, 0.5f, 5.0f}, {1.0f, 1.5f, 5.0f}}};
    EXPECT_EQ(Lines(kBlue), expected);
    EXPECT_EQ(draw_.color(), glm::vec4(1.0f)); // the colour stack is left as it was
}

TEST_F(DebugExtTest, ACircleIsThirtyJoinedChordsInTheFlatPlaneFromTheTop) {
    const glm::vec3 origin(2.0f, -1.0f, 7.0f); // z is dropped
    DebugExt::DrawCircle(draw_, origin, 3.0f, kBlue);
    const std::vector<Line> lines = Lines(kBlue);
    ASSERT_EQ(lines.size(), 30U);
    const glm::vec3 centre(2.0f, -1.0f, 0.0f);
    const glm::vec3 top = centre + glm::vec3(0.0f, 3.0f, 0.0f);
    EXPECT_LT(glm::distance(lines.front().first, top), 1e-5f);
    EXPECT_LT(glm::distance(lines.back().second, top), 1e-4f); // closed
    // The first chord ends a thirtieth of a turn counter-clockwise about z.
    EXPECT_NEAR(lines.front().second.x, centre.x - 3.0f * 0.2079117f, 1e-4f);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_NEAR(glm::distance(lines[i].first, centre), 3.0f, 1e-4f) << i;
        EXPECT_EQ(lines[i].first.z, 0.0f);
        if (i > 0) {
            EXPECT_LT(glm::distance(lines[i].first, lines[i - 1].second), 1e-4f) << i;
        }
    }
}

TEST_F(DebugExtTest, AGizmoBoxDrawsItsFourEdgesAndPutsTheColourBack) {
    // A colour other than the initial white goes on the stack first, so the last check tells
    // restoring the caller's colour apart from resetting to white.
    draw_.PushColor({0.0f, 1.0f, 0.0f, 1.0f});
    GizmosExt::DrawBox(draw_, {0.0f, 0.0f, 0.0f}, {2.0f, 4.0f, 6.0f}, kBlue);
    const glm::vec3 lo(-1.0f, -2.0f, -3.0f);
    const glm::vec3 hi(1.0f, 2.0f, 3.0f);
    // The lines join lo (-1, -2, -3) and hi (1, 2, 3) through the corners (-1, 2, 3) and (1, -2,
    // -3). Two of them run along x; the other two change y and z together.
    const std::vector<Line> expected{{{lo.x, hi.y, hi.z}, hi},
                                     {{lo.x, hi.y, hi.z}, lo},
                                     {{hi.x, lo.y, lo.z}, lo},
                                     {{hi.x, lo.y, lo.z}, hi}};
    EXPECT_EQ(Lines(kBlue), expected);
    EXPECT_EQ(draw_.color(), glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
}

} // namespace
} // namespace Ostrel::Common
