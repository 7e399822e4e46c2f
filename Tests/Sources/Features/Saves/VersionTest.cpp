/*
 * Checks that a version is found inside longer text, that text without one is refused, and that
 * the integer and string forms agree. Besides fixed cases, random short texts are parsed both by
 * Version::FromString and by a regex search with the declared pattern, and the results must match.
 * Very long texts check that length alone does not make the parser fail in some other way.
 */
#include "Sources/Features/Saves/Data/Version.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <random>
#include <regex>
#include <stdexcept>
#include <string>

namespace Ostrel {
namespace {

// The text to search and the three numbers expected from the first match in it.
struct VersionCase {
    const char* text;
    int major, minor, patch;
};

void PrintTo(const VersionCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class VersionFromStringTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionFromStringTest, FindsTheFirstVersionInTheText) {
    const Version version = Version::FromString(GetParam().text);
    EXPECT_EQ(version.Major, GetParam().major);
    EXPECT_EQ(version.Minor, GetParam().minor);
    EXPECT_EQ(version.Patch, GetParam().patch);
}

// Each part takes at most two digits, and the search moves on one character when a start fails. In
// "123.4.5" the start at 1 reads 12 and then meets 3 instead of a dot, so the match begins at 2
// and gives 23.4.5. In "1.2.345" the patch stops after two digits, at 34.
INSTANTIATE_TEST_SUITE_P(Cases, VersionFromStringTest,
                         ::testing::Values(VersionCase{"1.2.3", 1, 2, 3},
                                           VersionCase{"10.20.30-beta", 10, 20, 30},
                                           VersionCase{"build 1.2.3", 1, 2, 3},
                                           VersionCase{"123.4.5", 23, 4, 5}, VersionCase{"0.0.0", 0, 0, 0},
                                           VersionCase{"1.2.345", 1, 2, 34}, VersionCase{"v1.2.3.4", 1, 2, 3},
                                           VersionCase{"1.22.3", 1, 22, 3}, VersionCase{"111.2.3", 11, 2, 3},
                                           VersionCase{"1.234.5.6.7", 34, 5, 6},
                                           VersionCase{"1..2.3.4", 2, 3, 4}, VersionCase{"x9.9.9", 9, 9, 9}));

TEST(Version, TextWithoutAVersionFailsWithTheFixedMessage) {
    try {
        Version::FromString("1.2");
        FAIL() << "1.2 was accepted";
    } catch (const std::invalid_argument& error) {
        // The message repeats the refused text, so the input can be recognised from the error
        // alone.
        EXPECT_STREQ(error.what(), "Provided version (1.2) does not match version pattern MAJOR.MINOR.PATCH");
    }
}

TEST(Version, ATextWithNoVersionFailsForEachFormOfNearMiss) {
    // In "123.456.789" the middle number has three digits, so no start gives two digits at most
    // between two dots. ".1.2" has only two numbers.
    for (const char* text : {"", "1", "1.2.", "1.2.x", "a.b.c", "123.456.789", "1-2-3", ".1.2"})
        EXPECT_THROW(Version::FromString(text), std::invalid_argument) << text;
}

// What a search with the declared pattern finds, or nothing.
std::optional<Version> SearchWithPattern(const std::string& text) {
    // Static, so the pattern is compiled once and not in each of the 5000 rounds.
    static const std::regex pattern{std::string(Version::VersionPattern)};
    std::smatch match;
    if (!std::regex_search(text, match, pattern))
        return std::nullopt;
    return Version(std::stoi(match[1].str()), std::stoi(match[2].str()), std::stoi(match[3].str()));
}

TEST(Version, AgreesWithASearchForThePatternOnShortTexts) {
    // The fixed seed gives the same texts in each run, so a failure can be repeated.
    std::mt19937 generator(20240501u);
    // Few characters, mostly digits and a dot, so that real versions and near misses turn up often
    // among random texts.
    const std::string alphabet = "0129.-a";
    std::uniform_int_distribution<std::size_t> length(0, 12);
    std::uniform_int_distribution<std::size_t> letter(0, alphabet.size() - 1);
    for (int round = 0; round < 5000; ++round) {
        std::string text(length(generator), ' ');
        for (char& c : text)
            c = alphabet[letter(generator)];
        const std::optional<Version> expected = SearchWithPattern(text);
        if (!expected) {
            // Where the search finds nothing, the parser has to refuse the text too; both outcomes
            // are compared.
            EXPECT_THROW(Version::FromString(text), std::invalid_argument) << text;
            continue;
        }
        const Version found = Version::FromString(text);
        EXPECT_EQ(found.AsString(), expected->AsString()) << text;
    }
}

TEST(Version, ALongTailAfterTheVersionIsIgnored) {
    std::ifstream file(std::string(OSTREL_FIXTURES_DIR) + "/Saves/LongVersionTail.txt", std::ios::binary);
    ASSERT_TRUE(file) << "fixture missing";
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Makes sure that the fixture really is long, since a shortened one would pass without testing
    // anything.
    ASSERT_GT(text.size(), 100000u);
    const Version version = Version::FromString(text);
    EXPECT_EQ(version.AsString(), "1.2.3");
}

TEST(Version, ALongTextWithoutAVersionFails) {
    // The parser must come to the ordinary refusal after trying a great many starting places.
    EXPECT_THROW(Version::FromString(std::string(100000, '9') + ".9"), std::invalid_argument);
    EXPECT_THROW(Version::FromString(std::string(100000, '.')), std::invalid_argument);
}

TEST(Version, IntegerFormRoundTrips) {
    // Two decimal digits each for minor and patch: 10203 is 1 * 10000 + 2 * 100 + 3.
    const Version version = Version::FromInteger(10203);
    EXPECT_EQ(version.Major, 1);
    EXPECT_EQ(version.Minor, 2);
    EXPECT_EQ(version.Patch, 3);
    EXPECT_EQ(version.AsInteger(), 10203);
    EXPECT_EQ(version.AsString(), "1.2.3");
    EXPECT_EQ(version.ToString(), "1.2.3");
}

} // namespace
} // namespace Ostrel
