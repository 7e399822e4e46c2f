/*
 * Converts between calendar fields and a count of ticks since 0001-01-01, and reads dates from
 * text. FromParts and both parsers go through TryFromParts, which checks the ranges; the parsers
 * report failure as an empty optional, FromParts as an exception. Going back, the getters split
 * the ticks into whole days, which CivilFromDays turns into a date, and a remainder that holds the
 * time of day. Both calendar functions count years from March, which puts the leap day last in the
 * year.
 */
#include "Engine/Locale/DateTime.h"

#include "Engine/Locale/Calendar.h"

#include <cctype>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

using calendar::CivilFromDays;
using calendar::DaysFromCivil;
using calendar::DaysInMonth;

std::optional<DateTime> TryFromParts(int year, int month, int day, int hour, int minute, int second) {
    // The order matters: DaysInMonth is asked only once year and month are known to be in range.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    // DaysFromCivil returns 64 bits, so the sum is not held to the range of int. 0001-01-02
    // 01:00:00 gives 86,400 + 3,600 = 90,000 seconds.
    const std::int64_t seconds = DaysFromCivil(year, month, day) * 86'400 + std::int64_t{hour} * 3600 +
                                 std::int64_t{minute} * 60 + second;
    return DateTime{seconds * DateTime::kTicksPerSecond};
}

// Reads between `minDigits` and `maxDigits` digits at `pos`.
bool ReadNumber(std::string_view text, std::size_t& pos, int minDigits, int maxDigits, int& value) {
    int digits = 0;
    value = 0;
    while (pos < text.size() && digits < maxDigits && std::isdigit(static_cast<unsigned char>(text[pos]))) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    // On failure `pos` stays after the digits read and `value` holds a partial number, so callers
    // give up instead of trying another form from there.
    return digits >= minDigits;
}

bool ReadChar(std::string_view text, std::size_t& pos, char expected) {
    if (pos < text.size() && text[pos] == expected) {
        ++pos;
        return true;
    }
    return false;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

} // namespace

namespace calendar {

std::int64_t DaysFromCivil(int year, int month, int day) {
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    const std::int64_t era = y / 400;
    const std::int64_t yearOfEra = y - era * 400;
    // Months run from March = 0, and (153 * m + 2) / 5 is the number of days before month m: 0 for
    // March, 31 for April, 61 for May. January is month 10 of the year before.
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 0000-03-01 is day 0 of the era count; 0001-01-01 comes 306 days later.
    return era * 146097 + dayOfEra - 306;
}

CivilDate CivilFromDays(std::int64_t days) {
    const std::int64_t z = days + 306;
    const std::int64_t era = z / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    // Dividing by 365 alone would run ahead because of leap days; the three corrections take them
    // out. Day 1460, the leap day ending the fourth year, gives (1460 - 1) / 365 = 3, not 4.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverse of the month formula in DaysFromCivil: day 306 gives 1532 / 153 = 10, which is
    // January and so falls in the next civil year.
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

} // namespace calendar

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    if (auto value = TryFromParts(year, month, day, hour, minute, second))
        return *value;
    throw std::invalid_argument("no such date and time: " + std::to_string(year) + "-" +
                                std::to_string(month) + "-" + std::to_string(day) + " " +
                                std::to_string(hour) + ":" + std::to_string(minute) + ":" +
                                std::to_string(second));
}

int DateTime::Year() const {
    return CivilFromDays(ticks / kTicksPerDay).year;
}
int DateTime::Month() const {
    return CivilFromDays(ticks / kTicksPerDay).month;
}
int DateTime::Day() const {
    return CivilFromDays(ticks / kTicksPerDay).day;
}
int DateTime::Hour() const {
    return static_cast<int>(ticks % kTicksPerDay / (3600 * kTicksPerSecond));
}
int DateTime::Minute() const {
    return static_cast<int>(ticks % (3600 * kTicksPerSecond) / (60 * kTicksPerSecond));
}
int DateTime::Second() const {
    return static_cast<int>(ticks % (60 * kTicksPerSecond) / kTicksPerSecond);
}

int DateTime::DayOfYear() const {
    const std::int64_t days = ticks / kTicksPerDay;
    return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).year, 1, 1)) + 1;
}

DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((ticks / kTicksPerDay + 1) % 7);
}

int WeekOfYearFromFirstFullWeek(const DateTime& date, DayOfWeek firstDay) {
    const auto firstWeekStart = [firstDay](int year) {
        const std::int64_t januaryFirst = DaysFromCivil(year, 1, 1);
        const int weekday = static_cast<int>((januaryFirst + 1) % 7);
        // Adds the 0 to 6 days from January 1 to the first `firstDay`. 2023 began on a Sunday (0),
        // so with Monday (1) the offset is (1 - 0 + 7) % 7 = 1 and week 1 starts on January 2.
        return januaryFirst + (static_cast<int>(firstDay) - weekday + 7) % 7;
    };
    const std::int64_t day = date.ticks / DateTime::kTicksPerDay;
    const int year = date.Year();
    std::int64_t start = firstWeekStart(year);
    // With Monday weeks 2023-01-01 lies before that start, so it is counted from 2022-01-03: 363 /
    // 7 + 1 = 52.
    if (day < start)
        start = firstWeekStart(year - 1);
    return static_cast<int>((day - start) / 7) + 1;
}

std::optional<DateTime> ParseExactDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    std::size_t pos = 0;
    int year = 0;
    int month = 0;
    int day = 0;
    if (!ReadNumber(text, pos, 4, 4, year) || !ReadChar(text, pos, '-') ||
        !ReadNumber(text, pos, 2, 2, month) || !ReadChar(text, pos, '-') ||
        !ReadNumber(text, pos, 2, 2, day) || pos != text.size())
        return std::nullopt;
    return TryFromParts(year, month, day, 0, 0, 0);
}

std::optional<DateTime> ParseInvariantDateTime(std::string_view text) {
    text = Trim(text);
    std::size_t pos = 0;
    int year = 0;
    int month = 0;
    int day = 0;
    // A dash in fifth place picks the year-first form; no valid slashed date has one there.
    if (text.size() >= 5 && text[4] == '-') {
        if (!ReadNumber(text, pos, 4, 4, year) || !ReadChar(text, pos, '-') ||
            !ReadNumber(text, pos, 2, 2, month) || !ReadChar(text, pos, '-') ||
            !ReadNumber(text, pos, 2, 2, day))
            return std::nullopt;
    } else if (!ReadNumber(text, pos, 1, 2, month) || !ReadChar(text, pos, '/') ||
               !ReadNumber(text, pos, 1, 2, day) || !ReadChar(text, pos, '/') ||
               !ReadNumber(text, pos, 4, 4, year)) {
        return std::nullopt;
    }
    int hour = 0;
    int minute = 0;
    int second = 0;
    if (pos < text.size()) {
        // Trim has removed trailing blanks, so whatever follows the date must be a separator and a
        // time.
        if (!ReadChar(text, pos, ' ') && !ReadChar(text, pos, 'T'))
            return std::nullopt;
        if (!ReadNumber(text, pos, 1, 2, hour) || !ReadChar(text, pos, ':') ||
            !ReadNumber(text, pos, 2, 2, minute))
            return std::nullopt;
        // Seconds may be left out, but a second colon must be followed by two digits.
        if (ReadChar(text, pos, ':') && !ReadNumber(text, pos, 2, 2, second))
            return std::nullopt;
        if (pos != text.size())
            return std::nullopt;
    }
    return TryFromParts(year, month, day, hour, minute, second);
}

} // namespace engine
