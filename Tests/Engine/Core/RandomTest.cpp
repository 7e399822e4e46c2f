/*
 * Checks the random generator for repeatable sequences, range limits and the form of its output,
 * then a set of float and angle helpers. Seeds are fixed, so a failure shows up again on the next
 * run.
 */
#include "Engine/Core/Random.h"

#include "Engine/Core/Math.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace engine {
namespace {

TEST(RandomTest, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const auto x = a.NextUInt();
        EXPECT_EQ(x, b.NextUInt());
        // One differing draw among the hundred is enough, since two seeds may agree on single
        // values.
        differs |= x != c.NextUInt();
    }
    EXPECT_TRUE(differs);
}

TEST(RandomTest, IntegerRangeExcludesMaximum) {
    Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        const int value = random.Range(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 3);
        seen.insert(value);
    }
    // The values -2 to 2 must all turn up, which shows that the minimum is included. An empty or
    // reversed range gives back its first argument.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 1), 5);
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
    Random random(9);
    for (int i = 0; i < 1000; ++i) {
        const float value = random.Range(1.0f, 2.0f);
        ASSERT_GE(value, 1.0f);
        ASSERT_LE(value, 2.0f);
    }
    EXPECT_EQ(random.Range(3.0f, 3.0f), 3.0f);
}

TEST(RandomTest, InsideUnitCircleAndGuid) {
    Random random(11);
    // The small tolerance allows for float rounding at the rim of the circle.
    for (int i = 0; i < 200; ++i)
        ASSERT_LE(glm::length(random.InsideUnitCircle()), 1.0f + 1e-6f);
    const std::string guid = random.NewGuid();
    // The fixed 4 and the digit from 8 to b are the version and variant marks of a random UUID.
    EXPECT_TRUE(std::regex_match(
        guid, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << guid;
    EXPECT_NE(guid, random.NewGuid());
}

TEST(MathHelpersTest, AnglesApproximationAndMoveTowards) {
    EXPECT_FLOAT_EQ(math::Repeat(370.0f, 360.0f), 10.0f);
    EXPECT_FLOAT_EQ(math::Repeat(-10.0f, 360.0f), 350.0f);
    EXPECT_FLOAT_EQ(math::DeltaAngle(350.0f, 10.0f), 20.0f);
    // From 350 to 10 the short way is +20, so halfway is 360; the result is not wrapped to 0.
    EXPECT_FLOAT_EQ(math::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(math::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    // The step of 3 would overshoot, so it stops at the target.
    EXPECT_FLOAT_EQ(math::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_EQ(math::MoveTowards(glm::vec3(0), glm::vec3(0, 0, 10), 4.0f), glm::vec3(0, 0, 4));
    EXPECT_TRUE(math::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(math::Approximately(1.0f, 1.001f));
    EXPECT_TRUE(math::Approximately(0.0f, 0.0f));
    // Equal ends would mean dividing by zero; 0 is expected instead.
    EXPECT_FLOAT_EQ(math::InverseLerp(2.0f, 2.0f, 5.0f), 0.0f);
}

} // namespace
} // namespace engine
