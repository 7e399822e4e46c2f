/*
 * Checks how matchers are built, compared, printed and combined, which of them a context refuses
 * to turn into a group, and what they answer for an entity. The first tests work on matcher values
 * alone. The two refusal tests need a context, because they ask it for a group. The parameterised
 * suite at the end runs a table of matchers against one entity that holds Health and Position.
 */
#include "Tests/Engine/Ecs/TestContext.h"

#include <gtest/gtest.h>

namespace ecs_test {
namespace {

using L = TestComponentsLookup;
using M = ecs::Matcher<TestEntity>;

TEST(Matcher, SetsAreSortedAndWithoutRepeats) {
    // Health is 1 and Position is 3, so 3, 1, 3 comes back as 1, 3. indices() merges both sets and
    // gives 0, 1, 3.
    auto matcher = M::AllOf({L::Position, L::Health, L::Position}).NoneOf({L::Dead, L::Dead});
    EXPECT_EQ(matcher.allOfIndices(), (std::vector<int>{L::Health, L::Position}));
    EXPECT_EQ(matcher.noneOfIndices(), (std::vector<int>{L::Dead}));
    EXPECT_EQ(matcher.indices(), (std::vector<int>{L::Dead, L::Health, L::Position}));
    EXPECT_FALSE(matcher.hasAnyOf());
}

TEST(Matcher, EqualityAndHashIgnoreTheNamesTable) {
    const auto& named = TestMatcher::Health();
    auto bare = M::AllOf({L::Health});
    EXPECT_EQ(named, bare);
    EXPECT_EQ(named.hash(), bare.hash());
    EXPECT_EQ(named.ToString(), "AllOf(Health)");
    EXPECT_EQ(bare.ToString(), "AllOf(1)");
    EXPECT_FALSE(M::AllOf({L::Health}) == M::AnyOf({L::Health}));
    EXPECT_FALSE(M::AllOf({L::Health}) == M::AllOf({L::Health}).NoneOf({L::Dead}));
}

TEST(Matcher, CombinationsTakeTheFirstNamesTable) {
    // Position is passed first but Health prints first, because the text follows the sorted
    // indices.
    auto matcher = M::AllOf({TestMatcher::Position(), TestMatcher::Health()}).NoneOf({TestMatcher::Dead()});
    EXPECT_EQ(matcher.ToString(), "AllOf(Health, Position).NoneOf(Dead)");
    EXPECT_EQ(matcher.componentNames(), &TestComponentsLookup::componentNames());
}

TEST(Matcher, CombiningAMatcherOfTwoComponentsThrows) {
    auto two = M::AllOf({L::Health, L::Position});
    EXPECT_THROW(M::AllOf({two}), ecs::MatcherError);
    EXPECT_THROW(M::AnyOf({two, TestMatcher::Dead()}), ecs::MatcherError);
    // A negative index is refused while the matcher is built, before a context is involved.
    EXPECT_THROW(M::AllOf({-1}), ecs::MatcherError);
}

TEST(Matcher, OutOfRangeIndicesAreRefusedByTheContext) {
    TestContext context;
    // TotalComponents is 6, one past the last valid index 5, so this is the smallest index that is
    // too large.
    EXPECT_THROW(context.GetGroup(M::AllOf({L::TotalComponents})), ecs::MatcherError);
}

TEST(Matcher, AMatcherThatDemandsNoComponentGetsNoGroup) {
    TestContext context;
    // The NoneOf part does not count as demanding a component, so this matcher is as empty as the
    // one below.
    EXPECT_THROW(context.GetGroup(M::AllOf(std::span<const int>{}).NoneOf({L::Dead})), ecs::MatcherError);
    EXPECT_THROW(context.GetGroup(M::AnyOf(std::span<const int>{})), ecs::MatcherError);
}

struct MatchCase {
    // Becomes the suffix of the test's name, so gtest needs it unique and made of letters, digits
    // or underscores.
    const char* name;
    M matcher;
    bool expected;
};

class MatcherMatches : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatcherMatches, AnEntityWithHealthAndPosition) {
    TestContext context;
    TestEntity* e = context.CreateEntity();
    e->AddHealth(1);
    e->AddPosition(0, 0);
    EXPECT_EQ(GetParam().matcher.Matches(*e), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MatcherMatches,
    ::testing::Values(MatchCase{"allOfBoth", M::AllOf({L::Health, L::Position}), true},
                      MatchCase{"allOfMissing", M::AllOf({L::Health, L::Id}), false},
                      MatchCase{"anyOfOne", M::AnyOf({L::Id, L::Position}), true},
                      MatchCase{"anyOfNone", M::AnyOf({L::Id, L::Dead}), false},
                      MatchCase{"noneOfAbsent", M::AllOf({L::Health}).NoneOf({L::Dead}), true},
                      MatchCase{"noneOfPresent", M::AllOf({L::Health}).NoneOf({L::Position}), false},
                      MatchCase{"allOfAndAnyOf", M::AllOf({L::Health}).AnyOf({L::Id, L::Position}), true},
                      MatchCase{"emptyAnyOf", M::AnyOf(std::span<const int>{}), false}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace ecs_test
