/*
 * Checks the random nickname rules and the avatar lookup. A nickname config picks one rule set by
 * weight, runs its rules in order and joins the words, and a gender settled by one rule narrows
 * the lists used by the next. Because results are random, the tests draw many times from a fixed
 * seed and compare the set of results, or their shares, with what the rules allow.
 */
#include "Engine/Core/Random.h"
#include "Sources/Features/Units/Nicknames/NicknameTypes.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Ostrel {
namespace {

using Capitalization = RandomFromListNicknameRuleConfig::Capitalization;

// The lists go by position: undefined gender, male, female. The capitalisation weights keep their
// defaults, so words come out as written unless a test changes them.
std::shared_ptr<RandomFromListNicknameRuleConfig> Words(std::vector<std::string> notDefined,
                                                        std::vector<std::string> male = {},
                                                        std::vector<std::string> female = {}) {
    auto rule = std::make_shared<RandomFromListNicknameRuleConfig>();
    rule->notDefinedList = std::move(notDefined);
    rule->maleList = std::move(male);
    rule->femaleList = std::move(female);
    return rule;
}

TEST(NicknameTest, RuleSetsAreChosenByWeight) {
    NicknameConfig config;
    // The weights add up to 4, so A is due 1/4 of the draws, B 3/4 and C none.
    config.ruleSets = {{1, {Words({"A"})}}, {3, {Words({"B"})}}, {0, {Words({"C"})}}};
    engine::Random random(5);
    std::map<std::string, int> counts;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i)
        ++counts[config.GetRandomNickname(Gender::NotDefined, random)];
    ASSERT_EQ(counts.size(), 2u) << "each name comes from exactly one set, never the weightless one";
    // With 4000 draws the standard deviation of a share is about 0.007, so 0.03 leaves room for
    // more than four of them.
    EXPECT_NEAR(counts["A"] / static_cast<double>(kDraws), 0.25, 0.03);
    EXPECT_NEAR(counts["B"] / static_cast<double>(kDraws), 0.75, 0.03);
}

TEST(NicknameTest, NoSetOrNoWeightGivesTheEmptyName) {
    engine::Random random(5);
    NicknameConfig none;
    EXPECT_EQ(none.GetRandomNickname(Gender::Male, random), "");
    NicknameConfig weightless;
    weightless.ruleSets = {{0, {Words({"A"})}}};
    EXPECT_EQ(weightless.GetRandomNickname(Gender::Male, random), "");
}

TEST(NicknameTest, AGenderPickedByOneRuleHoldsForTheRulesAfterIt) {
    NicknameConfig config;
    // The first rule has just a female word, so drawing Anna turns the undefined gender into
    // Female. The second rule then draws from its undefined and female lists, and -m cannot
    // follow.
    config.ruleSets = {{1, {Words({}, {}, {"Anna"}), Words({"-n"}, {"-m"}, {"-f"})}}};
    engine::Random random(9);
    std::set<std::string> names;
    for (int i = 0; i < 200; ++i)
        names.insert(config.GetRandomNickname(Gender::NotDefined, random));
    EXPECT_EQ(names, (std::set<std::string>{"Anna-n", "Anna-f"}));
}

TEST(NicknameTest, CandidatesFollowTheGenderAsked) {
    auto rule = Words({"n"}, {"m"}, {"f"});
    engine::Random random(2);
    // The set needs an order; sorting by name gives f, m, n, the order in which the expected lists
    // are written.
    const auto less = [](const RandomName& a, const RandomName& b) { return a.name < b.name; };
    for (const auto& [gender, expected] : std::vector<std::pair<Gender, std::vector<RandomName>>>{
             {Gender::NotDefined, {{"f", Gender::Female}, {"m", Gender::Male}, {"n", Gender::NotDefined}}},
             {Gender::Male, {{"m", Gender::Male}, {"n", Gender::NotDefined}}},
             {Gender::Female, {{"f", Gender::Female}, {"n", Gender::NotDefined}}}}) {
        std::set<RandomName, decltype(less)> seen(less);
        for (int i = 0; i < 100; ++i)
            seen.insert(rule->GetRandom(gender, random));
        EXPECT_EQ(std::vector<RandomName>(seen.begin(), seen.end()), expected) << static_cast<int>(gender);
    }
    EXPECT_EQ(Words({})->GetRandom(Gender::Male, random), RandomName::Empty());
}

TEST(NicknameTest, CapitalisationWorksOnWholeCharacters) {
    struct Case {
        const char* word;
        Capitalization how;
        const char* expected;
    };
    // A lone letter is both first and last and is raised once. Non-ASCII letters span several
    // bytes in UTF-8, so whole characters must be found: é is C3 A9 and becomes C3 89, while a
    // character without case stays as it is.
    for (const Case& c : {
             Case{"a", Capitalization::FirstAndLastLetter, "A"},
             Case{"ab", Capitalization::FirstAndLastLetter, "AB"},
             Case{"abcd", Capitalization::FirstAndLastLetter, "AbcD"},
             Case{"a", Capitalization::LastLetter, "A"},
             Case{"abcd", Capitalization::EveryOtherLetter, "AbCd"},
             Case{"abcd", Capitalization::FirstLetter, "Abcd"},
             Case{"abcd", Capitalization::AllLetters, "ABCD"},
             Case{"abcd", Capitalization::NoChanges, "abcd"},
             Case{"", Capitalization::FirstAndLastLetter, ""},
             Case{"\xC3\xA9lo\xC3\xAF", Capitalization::FirstAndLastLetter, "\xC3\x89lo\xC3\x8F"}, // élo ï
             Case{"\xD0\xB1\xD1\x8B", Capitalization::AllLetters, "\xD0\x91\xD0\xAB"},             // Cyrillic
             Case{"\xE6\x97\xA5x", Capitalization::AllLetters, "\xE6\x97\xA5X"},                   // no case
         })
        EXPECT_EQ(RandomFromListNicknameRuleConfig::Capitalize(c.word, c.how), c.expected) << c.word;
}

TEST(NicknameTest, TheDefaultWeightsLeaveWordsAsTheyAre) {
    auto rule = Words({"wOrd"});
    engine::Random random(1);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(rule->GetRandom(Gender::NotDefined, random).name, "wOrd");
    // With this weight at 0, all-letters is the only choice left, so a single draw is enough.
    rule->noChangesWeight = 0;
    rule->capitalizeAllLettersWeight = 1;
    EXPECT_EQ(rule->GetRandom(Gender::NotDefined, random).name, "WORD");
}

TEST(NicknameTest, NumberRulesReachBothEndsOfTheirRange) {
    engine::Random random(4);
    RandomNumberNicknameRuleConfig range;
    range.mode = RandomNumberNicknameRuleConfig::Mode::Range;
    std::set<int> values;
    // No limits are set, so the default 0 to 100 applies. 5000 draws over 101 values give each
    // about 50 hits, which makes missing an end very unlikely.
    for (int i = 0; i < 5000; ++i) {
        const RandomName drawn = range.GetRandom(Gender::Female, random);
        // A number reports no gender of its own, even when Female is asked for.
        EXPECT_EQ(drawn.gender, Gender::NotDefined);
        values.insert(std::stoi(drawn.name));
    }
    EXPECT_EQ(*values.begin(), 0);
    EXPECT_EQ(*values.rbegin(), 100);

    RandomNumberNicknameRuleConfig digits; // lengths 1 to 3: the maximum itself is never drawn
    std::set<std::size_t> lengths;
    bool leadingZero = false;
    for (int i = 0; i < 2000; ++i) {
        const std::string name = digits.GetRandom(Gender::Male, random).name;
        lengths.insert(name.size());
        EXPECT_EQ(name.find_first_not_of("0123456789"), std::string::npos) << name;
        // The digits form a text and not a number, so 07 is possible; a lone 0 does not count as a
        // leading zero.
        leadingZero = leadingZero || (name.size() > 1 && name[0] == '0');
    }
    EXPECT_EQ(lengths, (std::set<std::size_t>{1, 2, 3}));
    EXPECT_TRUE(leadingZero);
}

TEST(AvatarTest, TheFemaleEntryWinsASharedIdAndUnknownIdsGiveNothing) {
    AvatarConfig config;
    config.maleAvatars = {{"shared", "male.png"}, {"m1", "m1.png"}};
    config.femaleAvatars = {{"shared", "female.png"}, {"f1", "f1.png"}};
    EXPECT_EQ(config.GetAvatarWithId("shared").sprite, "female.png");
    EXPECT_EQ(config.GetAvatarWithId("m1").sprite, "m1.png");
    EXPECT_EQ(config.GetAvatarWithId("nobody"), AvatarEntry{});
    engine::Random random(3);
    // Without a gender the empty entry comes back, unlike nicknames, where an undefined gender
    // opens all three lists.
    EXPECT_EQ(config.GetRandomAvatar(Gender::NotDefined, random), AvatarEntry{});
    std::set<std::string> female;
    for (int i = 0; i < 50; ++i)
        female.insert(config.GetRandomAvatar(Gender::Female, random).id);
    EXPECT_EQ(female, (std::set<std::string>{"shared", "f1"}));
}

} // namespace
} // namespace Ostrel
