/*
 * Fills the placeholders of a composite format, written {index,alignment:format}, with formatted
 * arguments. FormatComposite scans the text once from left to right, copying literal stretches and
 * parsing each placeholder where it stands. The argument then goes through FormatValue, where
 * ValueFormatter picks the rendering by the type held: numbers go to the detail functions, dates
 * to FormatDate. Malformed input throws FormatError, so a caller never gets a partly filled text.
 */
#include "Engine/Locale/CompositeFormat.h"

#include "Engine/Locale/Internal/NumberFormat.h"

#include <charconv>
#include <string>

namespace engine {
namespace {

constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
constexpr const char* kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};

// The width is a minimum and cuts nothing: 7 at width 2 gives "07", 2024 at width 3 stays "2024".
void AppendPadded(std::string& out, int value, std::size_t width) {
    const std::string digits = std::to_string(value);
    if (digits.size() < width)
        out.append(width - digits.size(), '0');
    out += digits;
}

// The invariant culture's patterns for the standard date formats.
std::string_view StandardDatePattern(char letter, std::string_view format) {
    switch (letter) {
    case 'd':
        return "MM/dd/yyyy";
    case 'D':
        return "dddd, dd MMMM yyyy";
    case 'g':
        return "MM/dd/yyyy HH:mm";
    case 'G':
        return "MM/dd/yyyy HH:mm:ss";
    case 's':
        return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 't':
        return "HH:mm";
    case 'T':
        return "HH:mm:ss";
    default:
        throw FormatError("the format \"" + std::string(format) + "\" is not a date format");
    }
}

std::string FormatDate(const DateTime& date, std::string_view format) {
    if (format.empty())
        format = "G";
    // A single letter names a whole standard pattern and is never read as a custom specifier: "d"
    // gives MM/dd/yyyy, not the day's number. Letters outside the table throw.
    if (format.size() == 1)
        format = StandardDatePattern(format[0], format);
    std::string out;
    for (std::size_t i = 0; i < format.size();) {
        const char c = format[i];
        // A run of one repeated character forms one specifier, and its length picks the form: for
        // a day, "d" gives 5, "dd" 05, "ddd" the short name and "dddd" the full one.
        std::size_t run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        switch (c) {
        case 'y':
            // One or two letters keep the last two digits of the year, so 2005 gives "5" or "05";
            // longer runs write the full year, padded to the run's length.
            if (run <= 2)
                AppendPadded(out, date.Year() % 100, run);
            else
                AppendPadded(out, date.Year(), run);
            break;
        case 'M':
            if (run <= 2)
                AppendPadded(out, date.Month(), run);
            else
                out +=
                    run == 3 ? std::string(kMonthNames[date.Month() - 1], 3) : kMonthNames[date.Month() - 1];
            break;
        case 'd':
            if (run <= 2) {
                AppendPadded(out, date.Day(), run);
            } else {
                // The table starts at Sunday, so this relies on DayOfWeek numbering Sunday as 0.
                const char* name = kDayNames[static_cast<int>(date.DayOfWeek())];
                out += run == 3 ? std::string(name, 3) : name;
            }
            break;
        case 'H':
            // Runs longer than two count as two here and for the other time fields, so "HHH" pads
            // no further than "HH".
            AppendPadded(out, date.Hour(), std::min<std::size_t>(run, 2));
            break;
        case 'h':
            // On a twelve-hour clock both midnight and noon read 12: hours 0 and 12 leave
            // remainder 0 and are replaced, while 13 gives 1.
            AppendPadded(out, date.Hour() % 12 == 0 ? 12 : date.Hour() % 12, std::min<std::size_t>(run, 2));
            break;
        case 'm':
            AppendPadded(out, date.Minute(), std::min<std::size_t>(run, 2));
            break;
        case 's':
            AppendPadded(out, date.Second(), std::min<std::size_t>(run, 2));
            break;
        case 't':
            out += date.Hour() < 12 ? (run == 1 ? "A" : "AM") : (run == 1 ? "P" : "PM");
            break;
        case '\'':
        case '"': {
            // Text up to the next quote of the same kind is copied as it stands, so letters in it
            // are not specifiers and the other kind of quote may appear inside.
            const std::size_t end = format.find(c, i + 1);
            if (end == std::string_view::npos)
                throw FormatError("the format \"" + std::string(format) + "\" has an unterminated quote");
            out += format.substr(i + 1, end - i - 1);
            // Jumps past the closing quote and skips the `i += run` at the end of the loop, which
            // would count from the opening one.
            i = end + 1;
            continue;
        }
        case '\\':
            if (i + 1 < format.size())
                out.push_back(format[i + 1]);
            // Steps over the backslash and the one character it protects, whatever the run's
            // length. A lone backslash at the end writes nothing, and the step past the end stops
            // the loop.
            i += 2;
            continue;
        default:
            out.append(run, c);
            break;
        }
        i += run;
    }
    return out;
}

// Visitor with an overload for each kind of argument. An empty argument gives empty text, and
// booleans and strings ignore the format. The flag given to FormatFloating is true for a float and
// false for a double.
struct ValueFormatter {
    std::string_view format;

    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(bool value) const { return value ? "True" : "False"; }
    std::string operator()(std::int64_t value) const { return detail::FormatInteger(value, format); }
    std::string operator()(std::uint64_t value) const { return detail::FormatUnsigned(value, format); }
    std::string operator()(float value) const { return detail::FormatFloating(value, true, format); }
    std::string operator()(double value) const { return detail::FormatFloating(value, false, format); }
    std::string operator()(const std::string& value) const { return value; }
    std::string operator()(const DateTime& value) const { return FormatDate(value, format); }
};

[[noreturn]] void ThrowMalformed(std::string_view format, std::size_t position, const char* what) {
    throw FormatError("the composite format \"" + std::string(format) + "\" is not valid at position " +
                      std::to_string(position) + ": " + what);
}

} // namespace

std::string FormatValue(const FormatArgument& argument, std::string_view format) {
    return std::visit(ValueFormatter{format}, argument.value());
}

std::string FormatComposite(std::string_view format, std::span<const FormatArgument> arguments) {
    std::string out;
    out.reserve(format.size() + 16);
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        // Outside a placeholder a closing brace is only allowed doubled, and "}}" writes one. The
        // closing brace of a placeholder is consumed further down and does not come through here.
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out.push_back('}');
                i += 2;
                continue;
            }
            ThrowMalformed(format, i, "a closing brace without an opening one");
        }
        if (c != '{') {
            const std::size_t next = format.find_first_of("{}", i);
            const std::size_t end = next == std::string_view::npos ? format.size() : next;
            out.append(format.substr(i, end - i));
            i = end;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        // Kept for the error messages, so that most faults in a placeholder are reported at its
        // opening brace.
        const std::size_t start = i;
        ++i;
        std::size_t index = 0;
        // The index must follow the brace directly: "{ 0}" is refused, though spaces after the
        // number are skipped.
        const auto parsed = std::from_chars(format.data() + i, format.data() + format.size(), index);
        if (parsed.ec != std::errc() || parsed.ptr == format.data() + i)
            ThrowMalformed(format, start, "a placeholder needs an argument index");
        i = static_cast<std::size_t>(parsed.ptr - format.data());
        while (i < format.size() && format[i] == ' ')
            ++i;
        // Zero stands for no alignment, as neither padding branch below applies to it.
        long alignment = 0;
        if (i < format.size() && format[i] == ',') {
            ++i;
            while (i < format.size() && format[i] == ' ')
                ++i;
            const bool negative = i < format.size() && format[i] == '-';
            if (negative)
                ++i;
            const auto width = std::from_chars(format.data() + i, format.data() + format.size(), alignment);
            if (width.ec != std::errc() || width.ptr == format.data() + i)
                ThrowMalformed(format, start, "an alignment needs a number");
            i = static_cast<std::size_t>(width.ptr - format.data());
            if (negative)
                alignment = -alignment;
            while (i < format.size() && format[i] == ' ')
                ++i;
        }
        std::string valueFormat;
        if (i < format.size() && format[i] == ':') {
            ++i;
            // The format runs to the first closing brace and is taken as written, spaces included;
            // neither kind of brace can be part of it.
            while (i < format.size() && format[i] != '}') {
                if (format[i] == '{')
                    ThrowMalformed(format, i, "an opening brace inside a format");
                valueFormat.push_back(format[i++]);
            }
        }
        if (i >= format.size() || format[i] != '}')
            ThrowMalformed(format, start, "a placeholder is not closed");
        ++i;
        // Checked only once the placeholder has been read to its end, so a syntax fault in it is
        // reported before a missing argument.
        if (index >= arguments.size())
            throw FormatError("the composite format \"" + std::string(format) + "\" names argument " +
                              std::to_string(index) + " of " + std::to_string(arguments.size()));
        std::string text = FormatValue(arguments[index], valueFormat);
        // The sign chooses the side and the size the minimum width: "ab" at 5 gets three spaces
        // before it, at -5 three after it. Longer text is written whole.
        const auto width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
        if (text.size() < width && alignment > 0)
            out.append(width - text.size(), ' ');
        out += text;
        if (text.size() < width && alignment < 0)
            out.append(width - text.size(), ' ');
    }
    return out;
}

} // namespace engine
