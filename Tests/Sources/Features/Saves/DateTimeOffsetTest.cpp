/*
 * Checks the date value that saves store: building it from calendar parts, reading the parts back,
 * and converting it to and from text. Formatting produces a single ISO-like form, while parsing
 * also accepts several older forms, which the parameterised suite feeds in one at a time.
 * Impossible parts throw from FromParts, but text that cannot be parsed gives an empty optional
 * instead.
 */
#include "Sources/Features/Saves/Data/DateTimeOffset.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

namespace Ostrel {
namespace {

TEST(DateTimeOffset, PartsRoundTripAcrossTheCalendar) {
    // 2000 is a leap year because it divides by 400, while 1900 is not, so 1 March 1900 directly
    // follows 28 February. The offset of -330 minutes must not shift the parts, which read back as
    // they were given.
    for (const auto& [y, m, d] :
         {std::tuple{1, 1, 1}, {2000, 2, 29}, {2024, 12, 31}, {9999, 12, 31}, {1900, 3, 1}}) {
        const auto value = DateTimeOffset::FromParts(y, m, d, 23, 59, 58, -330);
        EXPECT_EQ(value.Year(), y);
        EXPECT_EQ(value.Month(), m);
        EXPECT_EQ(value.Day(), d);
        EXPECT_EQ(value.Hour(), 23);
        EXPECT_EQ(value.Minute(), 59);
        EXPECT_EQ(value.Second(), 58);
    }
    // Ticks count from 0001-01-01, so the second day starts exactly one day's ticks in.
    EXPECT_EQ(DateTimeOffset::FromParts(1, 1, 2, 0, 0, 0).ticks, DateTimeOffset::kTicksPerDay);
}

TEST(DateTimeOffset, ImpossibleDatesAreRefused) {
    EXPECT_THROW(DateTimeOffset::FromParts(2023, 2, 29, 0, 0, 0), std::invalid_argument);
    EXPECT_THROW(DateTimeOffset::FromParts(2024, 13, 1, 0, 0, 0), std::invalid_argument);
    EXPECT_THROW(DateTimeOffset::FromParts(2024, 1, 1, 24, 0, 0), std::invalid_argument);
}

TEST(DateTimeOffset, StoredFormIsCultureIndependentAndRoundTrips) {
    const auto value = DateTimeOffset::FromParts(2024, 3, 5, 9, 7, 2, -150);
    // -150 minutes is written as -02:30: the sign covers the whole offset, hours and minutes
    // together.
    EXPECT_EQ(FormatDateTimeOffset(value), "2024-03-05T09:07:02-02:30");
    EXPECT_EQ(ParseDateTimeOffset(FormatDateTimeOffset(value)), value);
    EXPECT_EQ(FormatDateTimeOffset(DateTimeOffset{}), "0001-01-01T00:00:00+00:00");
}

struct OlderFormCase {
    const char* text;
    int year, month, day, hour, minute, second, offset;
};

// GoogleTest finds this overload by argument type and names a failing case by its text instead of
// dumping the struct's bytes.
void PrintTo(const OlderFormCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class OlderFormTest : public ::testing::TestWithParam<OlderFormCase> {};

TEST_P(OlderFormTest, IsStillRead) {
    const OlderFormCase& c = GetParam();
    EXPECT_EQ(ParseDateTimeOffset(c.text),
              DateTimeOffset::FromParts(c.year, c.month, c.day, c.hour, c.minute, c.second, c.offset));
}

// Slashed dates put the month first and dotted dates the day first. With PM, 9 becomes 9 + 12 =
// 21; 12 AM is hour 0, and 12 PM stays 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, OlderFormTest,
    ::testing::Values(OlderFormCase{"03/05/2024 09:07:02 +01:00", 2024, 3, 5, 9, 7, 2, 60},
                      OlderFormCase{"3/5/2024 9:07:02 PM -05:00", 2024, 3, 5, 21, 7, 2, -300},
                      OlderFormCase{"3/5/2024 12:00:00 AM +00:00", 2024, 3, 5, 0, 0, 0, 0},
                      OlderFormCase{"3/5/2024 12:30:00 PM +00:00", 2024, 3, 5, 12, 30, 0, 0},
                      OlderFormCase{"05.03.2024 09:07:02 +03:00", 2024, 3, 5, 9, 7, 2, 180}));

TEST(DateTimeOffset, TextInNoKnownFormReadsAsNothing) {
    // A month of 13 is not retried as a day, a missing offset is not taken as zero, and text left
    // over after a full match spoils the match.
    for (const char* text :
         {"", "yesterday", "2024-03-05", "2024-02-30T00:00:00+00:00", "13/5/2024 9:07:02 +01:00",
          "2024-03-05T09:07:02", "2024-03-05T09:07:02+01:00 trailing"}) {
        EXPECT_FALSE(ParseDateTimeOffset(text).has_value()) << text;
    }
}

} // namespace
} // namespace Ostrel
