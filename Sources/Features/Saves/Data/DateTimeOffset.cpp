/*
 * Converts dates between text and a tick count paired with an offset in minutes. The ticks hold
 * the local clock time; the offset is stored beside them and never added or subtracted. Parsing
 * tries three layouts in turn, each filling a Fields through a Scanner, and Build checks the
 * ranges before FromParts does the arithmetic. Formatting writes the first layout only, in whole
 * seconds, so ticks below a second are lost in a round trip.
 */
#include "Sources/Features/Saves/Data/DateTimeOffset.h"

#include "Engine/Locale/Calendar.h"

#include <charconv>
#include <stdexcept>

namespace Ostrel {
namespace {

// 840 minutes, allowed in either direction.
constexpr int kMaxOffsetMinutes = 14 * 60;

using engine::calendar::CivilFromDays;
using engine::calendar::DaysFromCivil;
using engine::calendar::DaysInMonth;

// The month is checked before DaysInMonth is asked about it, so that call sees only 1 to 12. The
// day limit follows the year: 29 February passes in 2024 and fails in 2023.
bool IsValid(int year, int month, int day, int hour, int minute, int second, int offsetMinutes) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
           second >= 0 && second < 60 && offsetMinutes >= -kMaxOffsetMinutes &&
           offsetMinutes <= kMaxOffsetMinutes;
}

// Reads the text piece by piece; any mismatch fails the whole parse.
class Scanner {
public:
    explicit Scanner(std::string_view text)
        : _text(text) {}

    bool AtEnd() const { return _position == _text.size(); }

    bool Literal(char ch) {
        if (_position < _text.size() && _text[_position] == ch) {
            ++_position;
            return true;
        }
        return false;
    }

    // Consumes nothing on a mismatch, so a caller can try another word at the same place. The
    // position never passes the end of the text, which keeps substr from throwing.
    bool Word(std::string_view word) {
        if (_text.substr(_position, word.size()) == word) {
            _position += word.size();
            return true;
        }
        return false;
    }

    // Between minDigits and maxDigits decimal digits.
    bool Number(int& value, std::size_t minDigits, std::size_t maxDigits) {
        // Takes as many digits as allowed, then stops: "2024" read with a maximum of 2 gives 20
        // and leaves "24" for the next step. With too few digits neither the value nor the
        // position changes.
        std::size_t end = _position;
        while (end < _text.size() && end - _position < maxDigits && _text[end] >= '0' && _text[end] <= '9') {
            ++end;
        }
        if (end - _position < minDigits) {
            return false;
        }
        // The range holds digits only, and callers ask for at most four, so the conversion cannot
        // fail or overflow and its result is not checked.
        std::from_chars(_text.data() + _position, _text.data() + end, value);
        _position = end;
        return true;
    }

    // "+hh:mm" or "-hh:mm".
    bool Offset(int& minutes) {
        const bool negative = Literal('-');
        if (!negative && !Literal('+')) {
            return false;
        }
        int hours = 0;
        int mins = 0;
        if (!Number(hours, 2, 2) || !Literal(':') || !Number(mins, 2, 2) || mins >= 60) {
            return false;
        }
        // The sign applies to the whole sum: "-05:30" gives -330. Hours are not limited here;
        // "+14:30" gives 870 and is refused later by IsValid.
        minutes = (negative ? -1 : 1) * (hours * 60 + mins);
        return true;
    }

private:
    std::string_view _text;
    std::size_t _position = 0;
};

struct Fields {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, offset = 0;
};

std::optional<DateTimeOffset> Build(const Fields& f) {
    // Checked here first so that bad text ends as an empty result and not as the exception
    // FromParts throws.
    if (!IsValid(f.year, f.month, f.day, f.hour, f.minute, f.second, f.offset)) {
        return std::nullopt;
    }
    return DateTimeOffset::FromParts(f.year, f.month, f.day, f.hour, f.minute, f.second, f.offset);
}

std::optional<DateTimeOffset> ParseIso(std::string_view text) {
    Scanner s(text);
    Fields f;
    // The && chain runs left to right and stops at the first mismatch, so the order of the calls
    // is the layout itself. An offset is required, and neither "Z" nor fractions of a second are
    // accepted.
    if (s.Number(f.year, 4, 4) && s.Literal('-') && s.Number(f.month, 2, 2) && s.Literal('-') &&
        s.Number(f.day, 2, 2) && s.Literal('T') && s.Number(f.hour, 2, 2) && s.Literal(':') &&
        s.Number(f.minute, 2, 2) && s.Literal(':') && s.Number(f.second, 2, 2) && s.Offset(f.offset) &&
        s.AtEnd()) {
        return Build(f);
    }
    return std::nullopt;
}

// The time and offset of the older form: "H:mm:ss[ AM| PM] +hh:mm".
bool ParseOlderTime(Scanner& s, Fields& f) {
    if (!s.Number(f.hour, 1, 2) || !s.Literal(':') || !s.Number(f.minute, 2, 2) || !s.Literal(':') ||
        !s.Number(f.second, 2, 2) || !s.Literal(' ')) {
        return false;
    }
    // The words include their trailing space, so the scanner stands at the offset's sign
    // afterwards. With neither word the hour is read as a 24-hour one.
    const bool am = s.Word("AM ");
    const bool pm = !am && s.Word("PM ");
    if (am || pm) {
        if (f.hour < 1 || f.hour > 12) {
            return false;
        }
        // The remainder turns 12 into 0 before the afternoon is added: 12 AM becomes 0, 12 PM
        // becomes 12 and 3 PM becomes 15.
        f.hour = (f.hour % 12) + (pm ? 12 : 0);
    }
    return s.Offset(f.offset) && s.AtEnd();
}

// Month first: "3/4/2024 9:05:07 PM +02:00" is 4 March, 21:05:07, with offset 120.
std::optional<DateTimeOffset> ParseOlderSlashed(std::string_view text) {
    Scanner s(text);
    Fields f;
    if (s.Number(f.month, 1, 2) && s.Literal('/') && s.Number(f.day, 1, 2) && s.Literal('/') &&
        s.Number(f.year, 4, 4) && s.Literal(' ') && ParseOlderTime(s, f)) {
        return Build(f);
    }
    return std::nullopt;
}

// Day first: "4.3.2024 21:05:07 +02:00" is that same moment.
std::optional<DateTimeOffset> ParseOlderDotted(std::string_view text) {
    Scanner s(text);
    Fields f;
    if (s.Number(f.day, 1, 2) && s.Literal('.') && s.Number(f.month, 1, 2) && s.Literal('.') &&
        s.Number(f.year, 4, 4) && s.Literal(' ') && ParseOlderTime(s, f)) {
        return Build(f);
    }
    return std::nullopt;
}

} // namespace

DateTimeOffset DateTimeOffset::FromParts(int year, int month, int day, int hour, int minute, int second,
                                         int offsetMinutes, std::int64_t subSecondTicks) {
    // Throws on anything out of range, so callers with unchecked input need to test it first, as
    // Build does.
    if (!IsValid(year, month, day, hour, minute, second, offsetMinutes) || subSecondTicks < 0 ||
        subSecondTicks >= kTicksPerSecond) {
        throw std::invalid_argument("date or time out of range");
    }
    const std::int64_t seconds =
        static_cast<std::int64_t>(hour) * 3600 + static_cast<std::int64_t>(minute) * 60 + second;
    // The offset does not shift the ticks: 10:00 at +02:00 and 10:00 at +00:00 have equal ticks
    // and differ only in offsetMinutes.
    return {DaysFromCivil(year, month, day) * kTicksPerDay + seconds * kTicksPerSecond + subSecondTicks,
            offsetMinutes};
}

int DateTimeOffset::Year() const {
    return CivilFromDays(ticks / kTicksPerDay).year;
}
int DateTimeOffset::Month() const {
    return CivilFromDays(ticks / kTicksPerDay).month;
}
int DateTimeOffset::Day() const {
    return CivilFromDays(ticks / kTicksPerDay).day;
}
int DateTimeOffset::Hour() const {
    return static_cast<int>(ticks % kTicksPerDay / (3600 * kTicksPerSecond));
}
int DateTimeOffset::Minute() const {
    // A day is a whole number of hours, so the remainder by the hour can be taken from the full
    // count. At 13:45:30 it is 2730 seconds, which gives minute 45.
    return static_cast<int>(ticks % (3600 * kTicksPerSecond) / (60 * kTicksPerSecond));
}
int DateTimeOffset::Second() const {
    return static_cast<int>(ticks % (60 * kTicksPerSecond) / kTicksPerSecond);
}

std::string FormatDateTimeOffset(const DateTimeOffset& value) {
    // Written digit by digit: saves hold many dates, and formatted printing
    // costs more than the rest of a save's text.
    const auto date = CivilFromDays(value.ticks / DateTimeOffset::kTicksPerDay);
    // The sign is written separately, and a negative remainder would not give a digit: -330
    // becomes '-', 05 and 30.
    const int offset = value.offsetMinutes < 0 ? -value.offsetMinutes : value.offsetMinutes;
    // Supplies the separators; the calls below overwrite only the digits, at fixed positions.
    char text[] = "0000-00-00T00:00:00+00:00";
    const auto put = [&text](std::size_t at, int number, int digits) {
        // Fills from the last digit backwards, so short numbers get leading zeros: 7 in two digits
        // is "07".
        for (int i = digits - 1; i >= 0; --i, number /= 10) {
            text[at + static_cast<std::size_t>(i)] = static_cast<char>('0' + number % 10);
        }
    };
    put(0, date.year, 4);
    put(5, date.month, 2);
    put(8, date.day, 2);
    put(11, value.Hour(), 2);
    put(14, value.Minute(), 2);
    put(17, value.Second(), 2);
    text[19] = value.offsetMinutes < 0 ? '-' : '+';
    put(20, offset / 60, 2);
    put(23, offset % 60, 2);
    // Leaves out the terminating zero that sizeof counts, giving 25 characters.
    return std::string(text, sizeof text - 1);
}

// Each layout demands its own separator after the first number ('-', '/' or '.'), so at most one
// can match and the order does not affect the result.
std::optional<DateTimeOffset> ParseDateTimeOffset(std::string_view text) {
    if (auto value = ParseIso(text)) {
        return value;
    }
    if (auto value = ParseOlderSlashed(text)) {
        return value;
    }
    return ParseOlderDotted(text);
}

} // namespace Ostrel
