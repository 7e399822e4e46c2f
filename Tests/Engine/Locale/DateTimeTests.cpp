/*
 * Checks calendar arithmetic, week numbers and date parsing against values built with
 * DateTime::FromParts. The first test proves that parts survive the round trip and that impossible
 * parts throw std::invalid_argument, and the later tests lean on that. The parsers answer bad text
 * with an empty optional instead of an exception.
 */
#include "Engine/Locale/DateTime.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {
namespace {

TEST(DateTime, PartsRoundTripAcrossTheCalendar) {
    for (const auto& [y, m, d] :
         {std::tuple{1, 1, 1}, {1970, 1, 1}, {2000, 2, 29}, {2023, 12, 31}, {9999, 12, 31}}) {
        // A time two seconds before midnight makes a rounding slip show up as a wrong day as well
        // as a wrong hour.
        const DateTime date = DateTime::FromParts(y, m, d, 23, 59, 58);
        EXPECT_EQ(date.Year(), y);
        EXPECT_EQ(date.Month(), m);
        EXPECT_EQ(date.Day(), d);
        EXPECT_EQ(date.Hour(), 23);
        EXPECT_EQ(date.Minute(), 59);
        EXPECT_EQ(date.Second(), 58);
    }
    // Ticks count from midnight on 1 January of year 1, so the earliest date is zero.
    EXPECT_EQ(DateTime::FromParts(1, 1, 1).ticks, 0);
    EXPECT_THROW(DateTime::FromParts(2023, 2, 29), std::invalid_argument);
    EXPECT_THROW(DateTime::FromParts(2024, 13, 1), std::invalid_argument);
    EXPECT_THROW(DateTime::FromParts(2024, 1, 1, 24), std::invalid_argument);
}

TEST(DateTime, DayOfYearAndWeekday) {
    EXPECT_EQ(DateTime::FromParts(2024, 1, 1).DayOfYear(), 1);
    EXPECT_EQ(DateTime::FromParts(2024, 12, 31).DayOfYear(), 366);
    EXPECT_EQ(DateTime::FromParts(2023, 12, 31).DayOfYear(), 365);
    EXPECT_EQ(DateTime::FromParts(2023, 1, 1).DayOfWeek(), DayOfWeek::Sunday);
    EXPECT_EQ(DateTime::FromParts(2024, 1, 1).DayOfWeek(), DayOfWeek::Monday);
}

TEST(DateTime, WeeksCountFromTheFirstFullWeekStartingOnMonday) {
    struct Case {
        DateTime date;
        int week;
    };
    // Days before the first Monday keep the previous year's count, and 30 December 2024 is day
    // 365, so (365 - 1) / 7 + 1 = 53.
    const Case cases[] = {
        {DateTime::FromParts(2023, 1, 1), 52}, // a Sunday: still the last week of 2022
        {DateTime::FromParts(2023, 1, 2), 1},  // the first Monday
        {DateTime::FromParts(2023, 1, 8), 1},
        {DateTime::FromParts(2023, 1, 9), 2},
        {DateTime::FromParts(2024, 1, 1), 1}, // 2024 starts on a Monday
        {DateTime::FromParts(2024, 12, 30), 53},
        {DateTime::FromParts(2022, 1, 2), 52}, // 2021's first full week began on January 4
    };
    for (const Case& c : cases)
        EXPECT_EQ(WeekOfYearFromFirstFullWeek(c.date, DayOfWeek::Monday), c.week)
            << c.date.Year() << "-" << c.date.Month() << "-" << c.date.Day();
}

TEST(DateTime, ExactDateReadsOnlyTheFullPattern) {
    EXPECT_EQ(ParseExactDate("2024-03-05"), DateTime::FromParts(2024, 3, 5));
    // Widths are fixed and nothing is trimmed: a one-digit month or a trailing space is enough to
    // fail.
    for (const char* text :
         {"2024-3-05", "2024-02-30", "24-03-05", "2024-03-05 ", "", "2024/03/05", "abcd-ef-gh"})
        EXPECT_FALSE(ParseExactDate(text).has_value()) << text;
}

TEST(DateTime, InvariantDateTimeReadsTheWrittenForms) {
    EXPECT_EQ(ParseInvariantDateTime("2024-03-05 21:07:02\n"), DateTime::FromParts(2024, 3, 5, 21, 7, 2));
    EXPECT_EQ(ParseInvariantDateTime("2024-03-05T21:07"), DateTime::FromParts(2024, 3, 5, 21, 7, 0));
    EXPECT_EQ(ParseInvariantDateTime("03/05/2024 21:07:02"), DateTime::FromParts(2024, 3, 5, 21, 7, 2));
    EXPECT_EQ(ParseInvariantDateTime("3/5/2024"), DateTime::FromParts(2024, 3, 5));
    // Slashed dates are month first, so 13/01/2024 fails and is not tried again as day first.
    // Trailing white space was accepted above, but trailing words are not.
    for (const char* text : {"", "yesterday", "2024-03-05 25:00", "2024-03-05 21:07 extra", "13/01/2024"})
        EXPECT_FALSE(ParseInvariantDateTime(text).has_value()) << text;
}

} // namespace
} // namespace engine
