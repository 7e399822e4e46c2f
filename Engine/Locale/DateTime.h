#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A calendar date and time of day on a local clock (no offset), in the
// proleptic Gregorian calendar, to 100-nanosecond ticks since
// 0001-01-01 00:00:00. The default value is that earliest moment.
struct DateTime {
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

    std::int64_t ticks = 0;

    // Throws std::invalid_argument for a date or time that does not exist
    // (years 1 to 9999).
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    // 1 to 366.
    int DayOfYear() const;
    engine::DayOfWeek DayOfWeek() const;
    // Midnight of the same day.
    DateTime Date() const { return {ticks - ticks % kTicksPerDay}; }

    friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

// The week of the year when weeks start on `firstDay` and week 1 is the first
// week whose seven days all lie in the year; the days before it belong to the
// last week of the previous year (so 1 to 53).
int WeekOfYearFromFirstFullWeek(const DateTime& date, DayOfWeek firstDay);

// Exactly "yyyy-MM-dd" (four, two and two digits); nothing for any other text
// or a day that does not exist.
std::optional<DateTime> ParseExactDate(std::string_view text);

// A date and time as the invariant culture writes and reads it, blanks around
// it ignored: "yyyy-MM-dd", "MM/dd/yyyy", each optionally followed by a blank
// or 'T' and "HH:mm" or "HH:mm:ss" (one or two digits for month, day and hour
// in the slashed form). Nothing for any other text.
std::optional<DateTime> ParseInvariantDateTime(std::string_view text);

} // namespace engine
