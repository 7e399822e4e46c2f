#include "Sources/Features/Saves/Data/Version.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

namespace Ostrel {
namespace {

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

INSTANTIATE_TEST_SUITE_P(Cases, VersionFromStringTest,
                         ::testing::Values(VersionCase{"1.2.3", 1, 2, 3},
                                           VersionCase{"10.20.30-beta", 10, 20, 30},
                                           VersionCase{"build 1.2.3", 1, 2, 3},
                                           VersionCase{"123.4.5", 23, 4, 5}, VersionCase{"0.0.0", 0, 0, 0},
                                           VersionCase{"1.2.345", 1, 2, 34}));

TEST(Version, TextWithoutAVersionFailsWithTheFixedMessage) {
    try {
        Version::FromString("1.2");
        FAIL() << "1.2 was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Provided version (1.2) does not match version pattern MAJOR.MINOR.PATCH");
    }
}

TEST(Version, IntegerFormRoundTrips) {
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
