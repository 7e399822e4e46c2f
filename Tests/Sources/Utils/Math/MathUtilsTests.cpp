/*
 * Checks the numeric helpers against worked inputs: price text for integers, remapping of floats,
 * and angles and vectors in the plane. The tests share no state, and most run through a table
 * whose failure message prints the input. The rows sit mainly at boundaries, where rounding,
 * clamping or wrapping changes the result.
 */
#include "Sources/Utils/Math/FloatUtils.h"
#include "Sources/Utils/Math/IntUtils.h"
#include "Sources/Utils/Math/Vector2Utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace Ostrel {
namespace {

struct PriceCase {
    int value;
    const char* text;
};

TEST(IntUtilsTest, PricesTruncateBelowABillionAndRoundAbove) {
    // Below a billion the decimal is cut: 1099 gives 1.0K, and 999999 gives 999.9K where rounding
    // would give 1000.0K. From a billion up it is rounded, so 1949999999 gives 1.9B and 1950000000
    // gives 2.0B. Negative 5000 is printed plain, without a suffix.
    const PriceCase cases[] = {
        {-5000, "-5000"},     {0, "0"},
        {999, "999"},         {1000, "1.0K"},
        {1050, "1.0K"},       {1099, "1.0K"},
        {12345, "12.3K"},     {100000, "100.0K"},
        {999999, "999.9K"},   {1000000, "1.0M"},
        {1234567, "1.2M"},    {999999999, "999.9M"},
        {1000000000, "1.0B"}, {1949999999, "1.9B"},
        {1950000000, "2.0B"}, {2147483647, "2.1B"},
    };
    for (const PriceCase& c : cases)
        EXPECT_EQ(IntUtils::ToFormattedPrice(c.value), c.text) << c.value;
}

TEST(FloatUtilsTest, RemapIsUnclampedAndADegenerateRangeGivesTheOutputStart) {
    EXPECT_FLOAT_EQ(FloatUtils::Remap(5.0f, 0.0f, 10.0f, 100.0f, 200.0f), 150.0f);
    // An input of 20 lies two widths into 0 to 10, so the output runs two widths past 100 and
    // reaches 300.
    EXPECT_FLOAT_EQ(FloatUtils::Remap(20.0f, 0.0f, 10.0f, 100.0f, 200.0f), 300.0f);
    // A reversed input range is valid: -1 is the end of the range from 1 to -1, so it gives the
    // output end.
    EXPECT_FLOAT_EQ(FloatUtils::Remap(-1.0f, 1.0f, -1.0f, 0.0f, 1.0f), 1.0f);
    // Zero and nearly zero input widths: no division, no infinity.
    EXPECT_FLOAT_EQ(FloatUtils::Remap(3.0f, 2.0f, 2.0f, 7.0f, 9.0f), 7.0f);
    // The width of 0.5 is tiny beside bounds of a million, so the range counts as degenerate.
    // Dividing by it would give about -4 million.
    EXPECT_FLOAT_EQ(FloatUtils::Remap(3.0f, 1000000.0f, 1000000.5f, 7.0f, 9.0f), 7.0f);
    EXPECT_FLOAT_EQ(FloatUtils::Remap(0.0f, 0.0f, 0.0f, -4.0f, 9.0f), -4.0f);
}

struct AngleCase {
    float in;
    float out;
};

TEST(Vector2UtilsTest, NormalizeRotationMatchesWholeTurnsTakenOffOrAdded) {
    // Both 0 and 360 are kept as they are. So 720 loses one turn and stops at 360, while -720
    // gains two turns and stops at 0.
    const AngleCase cases[] = {
        {0.0f, 0.0f},     {360.0f, 360.0f}, {720.0f, 360.0f}, {1080.0f, 360.0f}, {370.0f, 10.0f},
        {-10.0f, 350.0f}, {-360.0f, 0.0f},  {-720.0f, 0.0f},  {-370.0f, 350.0f}, {180.5f, 180.5f},
    };
    for (const AngleCase& c : cases)
        EXPECT_FLOAT_EQ(Vector2Utils::NormalizeRotation(c.in), c.out) << c.in;
}

TEST(Vector2UtilsTest, NormalizeRotationOfHugeAndNonFiniteValuesEndsAtOnce) {
    // Taking off one turn at a time would not end here: near 1e12 neighbouring floats are 65536
    // apart, so subtracting 360 changes nothing.
    for (float huge :
         {1e12f, -1e12f, std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()}) {
        const float result = Vector2Utils::NormalizeRotation(huge);
        EXPECT_GE(result, 0.0f) << huge;
        EXPECT_LE(result, 360.0f) << huge;
    }
    EXPECT_TRUE(std::isnan(Vector2Utils::NormalizeRotation(std::numeric_limits<float>::infinity())));
    EXPECT_TRUE(std::isnan(Vector2Utils::NormalizeRotation(-std::numeric_limits<float>::infinity())));
    EXPECT_TRUE(std::isnan(Vector2Utils::NormalizeRotation(std::numeric_limits<float>::quiet_NaN())));
}

struct LerpCase {
    float from;
    float to;
    float t;
    float out;
};

TEST(Vector2UtilsTest, LerpRotationTakesTheShortArc) {
    // From 350 to 10 the short way is 20 degrees, so a quarter of it gives 350 + 5 = 355, and half
    // gives 360, not 0. The factor is held to 0 to 1, so 2 gives the end and -1 the start. In the
    // last row -10 becomes 350 and 730 becomes 10 before the blend.
    const LerpCase cases[] = {
        {350.0f, 10.0f, 0.25f, 355.0f}, {10.0f, 350.0f, 0.25f, 5.0f},   {350.0f, 10.0f, 0.5f, 360.0f},
        {350.0f, 10.0f, 1.0f, 10.0f},   {0.0f, 90.0f, 0.5f, 45.0f},     {0.0f, 90.0f, 2.0f, 90.0f},
        {0.0f, 90.0f, -1.0f, 0.0f},     {-10.0f, 730.0f, 0.5f, 360.0f},
    };
    for (const LerpCase& c : cases)
        EXPECT_NEAR(Vector2Utils::LerpRotation(c.from, c.to, c.t), c.out, 1e-4f)
            << c.from << " to " << c.to << " at " << c.t;
}

TEST(Vector2UtilsTest, RotateTurnsCounterClockwiseInDegreesOrRadians) {
    const glm::vec2 quarter = Vector2Utils::Rotate({1.0f, 0.0f}, 90.0f, false);
    EXPECT_NEAR(quarter.x, 0.0f, 1e-6f);
    EXPECT_NEAR(quarter.y, 1.0f, 1e-6f);
    const glm::vec2 half = Vector2Utils::Rotate({2.0f, 1.0f}, 3.14159265f, true);
    EXPECT_NEAR(half.x, -2.0f, 1e-5f);
    EXPECT_NEAR(half.y, -1.0f, 1e-5f);
    const glm::vec2 flat = Vector2Utils::ToVector2({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(flat, glm::vec2(1.0f, 2.0f));
}

} // namespace
} // namespace Ostrel
