/*
 * Runs table-driven checks of float clamping and of rounding to int, with one test case for each
 * table row, read through GetParam.
 */
#include "Engine/Core/Math.h"

#include <gtest/gtest.h>

namespace engine::math {
namespace {

struct ClampCase {
    float value, min, max, expected;
};

class ClampTest : public ::testing::TestWithParam<ClampCase> {};

// The order matters only when min exceeds max: 3 with min 5 and max 1 is both below min and above
// max, and must give 5, where testing max first would give 1.
TEST_P(ClampTest, TestsMinimumFirst) {
    const auto& c = GetParam();
    EXPECT_EQ(Clamp(c.value, c.min, c.max), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClampTest,
                         ::testing::Values(ClampCase{5, 0, 10, 5}, ClampCase{-1, 0, 10, 0},
                                           ClampCase{11, 0, 10, 10},
                                           // min > max: below min gives min, otherwise above max gives max
                                           ClampCase{4, 5, 1, 5}, ClampCase{7, 5, 1, 1},
                                           ClampCase{3, 5, 1, 5}));

struct RoundCase {
    float value;
    int expected;
};

class RoundTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundTest, HalfGoesToEven) {
    EXPECT_EQ(RoundToInt(GetParam().value), GetParam().expected);
}

// Ties go to the even neighbour, so 2.5 gives 2 and 1.5 also gives 2; 2.4 and 2.6 are no ties and
// go to the nearest integer.
INSTANTIATE_TEST_SUITE_P(Cases, RoundTest,
                         ::testing::Values(RoundCase{0.5f, 0}, RoundCase{1.5f, 2}, RoundCase{2.5f, 2},
                                           RoundCase{-0.5f, 0}, RoundCase{-1.5f, -2}, RoundCase{-2.5f, -2},
                                           RoundCase{2.4f, 2}, RoundCase{2.6f, 3}));

} // namespace
} // namespace engine::math
