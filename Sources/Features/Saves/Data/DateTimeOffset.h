#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Ostrel {

// A calendar date and time of day to 100-nanosecond ticks, with the offset
// from UTC in minutes that the clock showing it had. The default value is
// year 1, January 1, 00:00:00, offset 0.
struct DateTimeOffset {
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

    std::int64_t ticks = 0;         // since 0001-01-01 00:00:00 of the same clock
    std::int32_t offsetMinutes = 0; // local time minus UTC

    // Throws std::invalid_argument for a date or time that does not exist.
    static DateTimeOffset FromParts(int year, int month, int day, int hour, int minute, int second,
                                    int offsetMinutes = 0, std::int64_t subSecondTicks = 0);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    std::int64_t SubSecondTicks() const { return ticks % kTicksPerSecond; }

    friend bool operator==(const DateTimeOffset&, const DateTimeOffset&) = default;
};

// The stored text form, independent of any culture: "2024-03-05T09:07:02+01:00".
// Fractions of a second are not written.
std::string FormatDateTimeOffset(const DateTimeOffset& value);

// Reads the stored form, and the older culture-dependent form that earlier
// versions wrote: "M/d/yyyy H:mm:ss +hh:mm" (optionally with a 12-hour clock
// and AM or PM) and "d.M.yyyy H:mm:ss +hh:mm". Nothing when the text is none of them.
std::optional<DateTimeOffset> ParseDateTimeOffset(std::string_view text);

} // namespace Ostrel
