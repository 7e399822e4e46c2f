// Every row of the component table, through its generated lookup entry, cached
// matcher and accessors.
#include "Engine/Core/Runtime.h"
#include "Engine/Ecs/Matcher.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Generated/Testing/RowProbes.h"
#include "Tests/Sources/Generated/Support/ProbeSamples.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

// Stays outside the unnamed namespace, next to RowProbe's own, so that GoogleTest finds it by
// argument-dependent lookup and prints a readable name for a failing row.
void PrintTo(const RowProbe& row, std::ostream* out) {
    *out << row.context << "." << row.name;
}

namespace {

class ComponentRowTest : public testing::TestWithParam<RowProbe> {};

TEST_P(ComponentRowTest, LookupConstantNameAndRecordType) {
    const RowProbe& row = GetParam();
    EXPECT_EQ(row.constant(), row.index);
    // Asserted and not just expected, because the checks below index into these tables and must
    // not run on a table that is too short.
    ASSERT_EQ(row.componentNames().size(), static_cast<std::size_t>(row.totalComponents));
    ASSERT_EQ(row.componentTypes().size(), static_cast<std::size_t>(row.totalComponents));
    EXPECT_EQ(row.componentNames()[static_cast<std::size_t>(row.index)], row.name);
    EXPECT_EQ(row.componentTypes()[static_cast<std::size_t>(row.index)], row.recordType);
}

TEST_P(ComponentRowTest, CachedMatcherSelectsExactlyItsIndex) {
    const RowProbe& row = GetParam();
    const ecs::MatcherBase& matcher = row.matcher();
    EXPECT_EQ(&matcher, &row.matcher()) << "a matcher property returns the same object on every read";
    // The matcher must ask for this one index and nothing else; an extra condition would make it
    // select other entities than the row's.
    EXPECT_EQ(matcher.allOfIndices(), std::vector<int>{row.index});
    EXPECT_FALSE(matcher.hasAnyOf());
    EXPECT_FALSE(matcher.hasNoneOf());
    EXPECT_EQ(matcher.indices(), std::vector<int>{row.index});
    EXPECT_EQ(matcher.componentNames(), &row.componentNames()) << "the lookup's own names table, not a copy";
}

TEST_P(ComponentRowTest, RoundTripThroughGeneratedAccessors) {
    const RowProbe& row = GetParam();
    Contexts contexts;
    engine::Runtime runtime;
    // Supplies the values the round trip writes and reads back. Game objects are made on demand
    // and named after their seed; the callback holds the runtime by reference, so the runtime is
    // declared first and outlives it.
    ProbeSamples samples(contexts, [&runtime](int seed) -> engine::GameObject& {
        return runtime.CreateGameObject("probe " + std::to_string(seed));
    });
    // An empty string means success; anything else describes what went wrong and appears in the
    // failure message.
    EXPECT_EQ(row.roundTrip(contexts, samples), "") << row.context << "." << row.name;
}

// GoogleTest needs a unique name of letters, digits and underscores for each case. Context and
// index together make it unique, for example Game_5_ followed by the component's name.
std::string RowName(const testing::TestParamInfo<RowProbe>& info) {
    return std::string(info.param.context) + "_" + std::to_string(info.param.index) + "_" + info.param.name;
}

INSTANTIATE_TEST_SUITE_P(AllRows, ComponentRowTest, testing::ValuesIn(AllRowProbes()), RowName);

// The rows cover each index of each context exactly once, with the counts of the table.
TEST(ComponentRows, EveryIndexOfEveryContextOnce) {
    std::map<std::string, std::set<int>> seen;
    for (const RowProbe& row : AllRowProbes()) {
        // The second member of the result is false when the index was already in the set, so a
        // duplicate is reported with its context and index.
        EXPECT_TRUE(seen[row.context].insert(row.index).second) << row.context << " " << row.index;
    }
    const std::map<std::string, int> expected{{"Game", 119}, {"Input", 56}, {"Meta", 98}, {"Ui", 56}};
    for (const auto& [context, total] : expected) {
        // Distinct whole numbers that start at 0, end at total - 1 and are total in number leave
        // no gap: for Game, 119 indices from 0 to 118. The size is asserted first, so that begin
        // and rbegin are not read from an empty set.
        ASSERT_EQ(seen[context].size(), static_cast<std::size_t>(total)) << context;
        EXPECT_EQ(*seen[context].begin(), 0);
        EXPECT_EQ(*seen[context].rbegin(), total - 1);
    }
    // 119 + 56 + 98 + 56 = 329, so rows under a fifth context would show up here although the loop
    // above does not visit them.
    EXPECT_EQ(AllRowProbes().size(), 329u);
}

// Figures the tables state per context: listener rows, flags and unique components.
TEST(ComponentRows, KindsPerContext) {
    struct Figures {
        int listeners = 0, flags = 0, unique = 0, uniqueFlags = 0;
    };
    std::map<std::string, Figures> figures;
    for (const RowProbe& row : AllRowProbes()) {
        // The first row of a context creates its entry with every count at zero.
        Figures& f = figures[row.context];
        f.listeners += row.listener;
        f.flags += row.flag;
        f.unique += row.unique;
        // Counts rows that are both at once. Such a row is also in the flags and unique figures,
        // so the three numbers overlap and do not add up to a total.
        f.uniqueFlags += row.unique && row.flag;
    }
    EXPECT_EQ(figures["Game"].listeners, 37);
    EXPECT_EQ(figures["Input"].listeners, 15);
    EXPECT_EQ(figures["Meta"].listeners, 48);
    EXPECT_EQ(figures["Ui"].listeners, 15);
    EXPECT_EQ(figures["Game"].flags, 18);
    EXPECT_EQ(figures["Input"].flags, 8);
    EXPECT_EQ(figures["Meta"].flags, 14);
    EXPECT_EQ(figures["Ui"].flags, 17);
    EXPECT_EQ(figures["Game"].unique, 17);
    EXPECT_EQ(figures["Input"].unique, 8);
    EXPECT_EQ(figures["Meta"].unique, 38);
    EXPECT_EQ(figures["Ui"].unique, 15);
    EXPECT_EQ(figures["Game"].uniqueFlags, 6);
    EXPECT_EQ(figures["Meta"].uniqueFlags, 9);
    EXPECT_EQ(figures["Ui"].uniqueFlags, 4);
}

} // namespace
