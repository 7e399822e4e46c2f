/*
 * Checks the angle and curve helpers against values worked out by hand. Angles are in degrees,
 * counted from the x axis towards y, and the curve takes its start, control point, end and t.
 */
#include "_OstrelCommon/Scripts/Math/MathUtil.h"
#include "_OstrelCommon/Scripts/Math/Splines.h"

#include <gtest/gtest.h>

namespace Ostrel::Common {
namespace {

TEST(MathUtil, AnAngleInDegreesGivesItsUnitVector) {
    const glm::vec2 up = MathUtil::Vector2FromAngle(90.0f);
    EXPECT_NEAR(up.x, 0.0f, 1e-6f);
    EXPECT_NEAR(up.y, 1.0f, 1e-6f);
    const glm::vec2 back = MathUtil::Vector2FromAngle(-180.0f);
    EXPECT_NEAR(back.x, -1.0f, 1e-6f);
    EXPECT_NEAR(back.y, 0.0f, 1e-6f);
}

TEST(Splines, AQuadraticBezierRunsThroughItsEndsAndExtrapolates) {
    // At t = 0.5 the control point weighs 2 * 0.5 * 0.5 = 0.5, so a control value of 2 gives 1.
    EXPECT_FLOAT_EQ(Splines::QuadraticBezier(0.0f, 2.0f, 0.0f, 0.5f), 1.0f);
    EXPECT_FLOAT_EQ(Splines::QuadraticBezier(1.0f, 5.0f, 3.0f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(Splines::QuadraticBezier(1.0f, 5.0f, 3.0f, 1.0f), 3.0f);
    EXPECT_FLOAT_EQ(Splines::QuadraticBezier(0.0f, 0.0f, 1.0f, 2.0f), 4.0f); // t is not clamped
    const glm::vec3 mid =
        Splines::QuadraticBezier(glm::vec3(0, 0, 0), glm::vec3(1, 2, 0), glm::vec3(2, 0, 4), 0.5f);
    EXPECT_EQ(mid, glm::vec3(1.0f, 1.0f, 1.0f));
    // At t = 0.25 the weights are 0.5625, 0.375 and 0.0625: x = 0.0625 * 4 = 0.25 and y = 1.5 +
    // 0.25 = 1.75.
    EXPECT_EQ(Splines::QuadraticBezier(glm::vec2(0, 0), glm::vec2(0, 4), glm::vec2(4, 4), 0.25f),
              glm::vec2(0.25f, 1.75f));
}

} // namespace
} // namespace Ostrel::Common
