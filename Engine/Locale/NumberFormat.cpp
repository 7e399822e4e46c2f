/*
 * Writes integers and floating-point values as invariant-culture text from a format string. The
 * three entry points give an empty format the plain or shortest form; otherwise the format is
 * tried as a standard one and, failing that, read by ParseCustom. Values are mostly reduced to
 * DecimalDigits first, by FromInteger or, with rounding, by FixedDigits; Compose and ApplyCustom
 * then only place digits and do not round. General stands apart and builds its text from
 * scientific notation. A result whose digits are all zero carries no minus sign.
 */
#include "Engine/Locale/Internal/NumberFormat.h"

#include "Engine/Locale/CompositeFormat.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <system_error>
#include <vector>

namespace engine::detail {
namespace {

[[noreturn]] void ThrowBadFormat(std::string_view format) {
    throw FormatError("the format \"" + std::string(format) + "\" is not a number format");
}

// A standard format: one letter and an optional precision of up to two digits.
struct StandardFormat {
    // Kept in upper case, so "f2" and "F2" mean the same.
    char letter = 0;
    // Empty when no digits follow the letter; the caller then applies its own default.
    std::optional<int> precision;
};

// An empty result is not an error: callers then read the text as a custom format. A lone letter
// counts as standard even when unknown, and callers reject it, so "x" throws while "0x" is a
// custom format.
std::optional<StandardFormat> ParseStandard(std::string_view format) {
    if (format.empty() || format.size() > 3 || !std::isalpha(static_cast<unsigned char>(format[0])))
        return std::nullopt;
    StandardFormat standard{static_cast<char>(std::toupper(static_cast<unsigned char>(format[0]))), {}};
    if (format.size() > 1) {
        int precision = 0;
        for (char c : format.substr(1)) {
            if (!std::isdigit(static_cast<unsigned char>(c)))
                return std::nullopt;
            precision = precision * 10 + (c - '0');
        }
        standard.precision = precision;
    }
    return standard;
}

std::string Grouped(const std::string& integer) {
    std::string out;
    const std::size_t count = integer.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A comma goes in where the digits still to come are a multiple of three: "1234567" gets
        // one at i = 1 (six left) and i = 4 (three left), giving "1,234,567".
        if (i > 0 && (count - i) % 3 == 0)
            out.push_back(',');
        out.push_back(integer[i]);
    }
    return out;
}

std::string Compose(const DecimalDigits& digits, bool group) {
    std::string integer = digits.integer.empty() ? "0" : digits.integer;
    std::string out;
    // Tested on the digits after rounding, so that -0.001 with "F2" gives "0.00" and not "-0.00".
    // An empty part counts as zero.
    const bool zero = digits.integer.find_first_not_of('0') == std::string::npos &&
                      digits.fraction.find_first_not_of('0') == std::string::npos;
    if (digits.negative && !zero)
        out.push_back('-');
    out += group ? Grouped(integer) : integer;
    if (!digits.fraction.empty())
        out += "." + digits.fraction;
    return out;
}

DecimalDigits FromInteger(bool negative, std::uint64_t magnitude) {
    DecimalDigits digits;
    digits.negative = negative;
    // Zero leaves the integer digits empty, as DecimalDigits requires; the formatting code puts a
    // "0" back where one is wanted.
    if (magnitude != 0)
        digits.integer = std::to_string(magnitude);
    return digits;
}

// The value rounded to `decimals` places, halves away from zero, as digits.
DecimalDigits FixedDigits(double value, int decimals) {
    // Twenty guard digits hold every midpoint a double can express exactly.
    constexpr int kGuard = 20;
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::fixed, decimals + kGuard);
    std::string text(buffer, result.ptr);
    const std::size_t point = text.find('.');
    std::string integer = text.substr(0, point);
    std::string fraction = text.substr(point + 1);
    // The guard digits make this index valid even for zero decimals. The first dropped digit
    // decides alone: 0.125 to two places becomes 0.13, while 1.005, stored as 1.00499..., becomes
    // 1.00.
    const bool roundUp = fraction[static_cast<std::size_t>(decimals)] >= '5';
    fraction.resize(static_cast<std::size_t>(decimals));
    if (roundUp) {
        // The carry runs over both parts as one string. 9.996 to two places starts as "999", turns
        // into "000" and gains a leading 1; splitting "1000" from the right gives "10" and "00".
        std::string all = integer + fraction;
        std::size_t i = all.size();
        while (i > 0 && all[i - 1] == '9')
            all[--i] = '0';
        if (i == 0)
            all.insert(all.begin(), '1');
        else
            ++all[i - 1];
        integer = all.substr(0, all.size() - fraction.size());
        fraction = all.substr(all.size() - fraction.size());
    }
    DecimalDigits digits;
    digits.negative = std::signbit(value);
    // A lone "0" before the point becomes empty, which keeps the no-leading-zeros rule of
    // DecimalDigits.
    const std::size_t firstSignificant = integer.find_first_not_of('0');
    digits.integer = firstSignificant == std::string::npos ? std::string() : integer.substr(firstSignificant);
    digits.fraction = fraction;
    return digits;
}

// An integer's digits with `decimals` zeros after the point.
DecimalDigits WithDecimals(DecimalDigits digits, int decimals) {
    digits.fraction.assign(static_cast<std::size_t>(decimals), '0');
    return digits;
}

// Shortest (or `significant` digits) text in the general form: fixed-point
// while the decimal exponent is in [-4, limit), scientific ("1.5E+20") beyond.
std::string General(double value, bool singlePrecision, std::optional<int> significant) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    std::to_chars_result result;
    // A precision of 0 counts as none. The shortest form of a float has to be sought as a float:
    // 0.1f widened to double would read 0.10000000149011612.
    if (significant && *significant > 0)
        result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                               *significant - 1);
    else if (singlePrecision)
        result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value),
                               std::chars_format::scientific);
    else
        result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string text(buffer, result.ptr);
    const std::size_t e = text.find('e');
    std::string mantissa = text.substr(0, e);
    // The part after 'e' carries its sign, as in "1.5e+20", and atoi reads both.
    const int exponent = std::atoi(text.c_str() + e + 1);
    const bool negative = mantissa.front() == '-';
    if (negative)
        mantissa.erase(0, 1);
    std::string digits;
    for (char c : mantissa)
        if (c != '.')
            digits.push_back(c);
    // One digit has to stay so that zero remains "0", which the sign test below relies on.
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    // The precision also sets where scientific form begins: 123456 with "G3" has exponent 5, not
    // below 3, and gives "1.23E+05".
    const int limit = significant && *significant > 0 ? *significant : (singlePrecision ? 7 : 15);
    std::string out = negative && digits != "0" ? "-" : "";
    if (exponent >= limit || exponent < -4) {
        out += digits.substr(0, 1);
        if (digits.size() > 1)
            out += "." + digits.substr(1);
        const int magnitude = std::abs(exponent);
        out += exponent < 0 ? "E-" : "E+";
        if (magnitude < 10)
            out.push_back('0');
        out += std::to_string(magnitude);
        return out;
    }
    if (exponent < 0) {
        // 0.00012 has digits "12" and exponent -4, so three zeros follow the point.
        out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        return out;
    }
    const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
    // Too few digits are filled up with zeros: "12" with exponent 3 gives "1200". Otherwise the
    // point falls inside: "125" with exponent 1 gives "12.5".
    if (digits.size() <= integerDigits) {
        out += digits + std::string(integerDigits - digits.size(), '0');
    } else {
        out += digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
    }
    return out;
}

// A custom format of '0', '#', '.', ',' and literal characters ('x' or "x"
// quoted, \x escaped).
struct CustomFormat {
    struct Token {
        enum Kind { Digit, Literal } kind;
        char placeholder; // '0' or '#'
        std::string text; // a literal
    };
    std::vector<Token> integerPart;
    std::vector<Token> fractionPart;
    bool hasPoint = false;
    bool group = false;
    int integerPlaceholders = 0;
    // Counts the placeholders from the first '0' on, a later '#' included: "#0##" gives 3.
    int minimumInteger = 0;
    int maximumFraction = 0;
    // The position of the last '0' after the point: "0.0##" gives 1 and "0.0#0" gives 3.
    int minimumFraction = 0;
};

CustomFormat ParseCustom(std::string_view format) {
    CustomFormat custom;
    bool seenDigit = false;
    bool seenZero = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Chosen anew for each character, so that everything after the first '.' lands in the
        // fraction part.
        std::vector<CustomFormat::Token>& part = custom.hasPoint ? custom.fractionPart : custom.integerPart;
        if (c == '0' || c == '#') {
            part.push_back({CustomFormat::Token::Digit, c, {}});
            if (custom.hasPoint) {
                ++custom.maximumFraction;
                if (c == '0')
                    custom.minimumFraction = custom.maximumFraction;
            } else {
                ++custom.integerPlaceholders;
                seenZero = seenZero || c == '0';
                if (seenZero)
                    ++custom.minimumInteger;
            }
            seenDigit = true;
        } else if (c == '.' && !custom.hasPoint) {
            custom.hasPoint = true;
        } else if (c == ',' && !custom.hasPoint) {
            // A comma switches grouping on only after a digit placeholder and leaves no token; an
            // earlier one is dropped. After the point a comma is literal text.
            custom.group = custom.group || seenDigit;
        } else if (c == '\'' || c == '"') {
            const std::size_t end = format.find(c, i + 1);
            if (end == std::string_view::npos)
                throw FormatError("the format \"" + std::string(format) + "\" has an unterminated quote");
            part.push_back({CustomFormat::Token::Literal, 0, std::string(format.substr(i + 1, end - i - 1))});
            // Resumes after the closing quote, so placeholders inside quotes stay plain text.
            i = end;
        } else if (c == '\\' && i + 1 < format.size()) {
            part.push_back({CustomFormat::Token::Literal, 0, std::string(1, format[++i])});
        } else {
            part.push_back({CustomFormat::Token::Literal, 0, std::string(1, c)});
        }
    }
    return custom;
}

std::string ApplyCustom(const CustomFormat& custom, const DecimalDigits& digits) {
    std::string integer = digits.integer;
    // Padding comes before grouping so that the added zeros get commas too: 12 with "0,000"
    // becomes "0012", then "0,012".
    if (static_cast<int>(integer.size()) < custom.minimumInteger)
        integer.insert(0, static_cast<std::size_t>(custom.minimumInteger) - integer.size(), '0');
    if (custom.group)
        integer = Grouped(integer);
    std::string fraction = digits.fraction;
    // Drops zeros that only a '#' asked for: "500" under "0.0##" shrinks to "5", the one place its
    // '0' demands.
    while (static_cast<int>(fraction.size()) > custom.minimumFraction && fraction.back() == '0')
        fraction.pop_back();
    // Commas are skipped as well, since grouping has already been applied; "0,000" still counts as
    // zero.
    const bool zero = integer.find_first_not_of("0,") == std::string::npos &&
                      fraction.find_first_not_of('0') == std::string::npos;

    std::string out = digits.negative && !zero ? "-" : "";
    // Digits right-aligned over the integer placeholders; the first takes any surplus.
    const int placeholders = custom.integerPlaceholders;
    const int length = static_cast<int>(integer.size());
    int placeholder = 0;
    std::size_t next = 0;
    for (const auto& token : custom.integerPart) {
        if (token.kind == CustomFormat::Token::Literal) {
            out += token.text;
            continue;
        }
        if (custom.group) {
            // Grouped digits are written whole at the first placeholder.
            if (placeholder++ == 0)
                out += integer;
            continue;
        }
        // With "00-00", 12345 has one digit too many: the first placeholder writes 5 - 4 + 1 = 2
        // digits and the rest one each, giving "123-45". With "##-##", 7 fills only the last
        // placeholder (3 >= 4 - 1), giving "-7", as literals are written regardless.
        const int shown = placeholder == 0 ? std::max(0, length - placeholders + 1)
                                           : (placeholder >= placeholders - length ? 1 : 0);
        for (int k = 0; k < shown && next < integer.size(); ++k)
            out.push_back(integer[next++]);
        ++placeholder;
    }
    // A format such as ".00" has no placeholder to carry the integer digits, so they are added
    // here: 12.5 gives "12.50" and 0.5 gives ".50".
    if (placeholders == 0)
        out += integer == "0" ? "" : integer;
    std::size_t fractionIndex = 0;
    // The point waits for the first fraction digit, so 3 with "0.##" gives "3" and not "3.".
    bool pointWritten = false;
    for (const auto& token : custom.fractionPart) {
        if (token.kind == CustomFormat::Token::Literal) {
            out += token.text;
            continue;
        }
        if (fractionIndex < fraction.size()) {
            if (!pointWritten) {
                out.push_back('.');
                pointWritten = true;
            }
            out.push_back(fraction[fractionIndex++]);
        }
    }
    return out;
}

std::string FormatDigits(const DecimalDigits& digits, std::string_view format, bool isInteger) {
    if (auto standard = ParseStandard(format)) {
        switch (standard->letter) {
        case 'D': {
            if (!isInteger)
                ThrowBadFormat(format);
            std::string integer = digits.integer.empty() ? "0" : digits.integer;
            // The width counts digits only and the sign comes on top: -5 with "D3" gives "-005".
            const auto width = static_cast<std::size_t>(standard->precision.value_or(0));
            if (integer.size() < width)
                integer.insert(0, width - integer.size(), '0');
            return (digits.negative && digits.integer.find_first_not_of('0') != std::string::npos ? "-"
                                                                                                  : "") +
                   integer;
        }
        case 'F':
        case 'N':
            // Two decimals unless the format says otherwise: 1234567 gives "1234567.00" with "F"
            // and "1,234,567.00" with "N".
            return Compose(WithDecimals(digits, standard->precision.value_or(2)), standard->letter == 'N');
        case 'G':
            return Compose(digits, false);
        default:
            ThrowBadFormat(format);
        }
    }
    const CustomFormat custom = ParseCustom(format);
    DecimalDigits rounded = digits;
    // An integer needs no rounding, only a zero for each fraction placeholder; ApplyCustom trims
    // the optional ones, so 5 with "0.0#" gives "5.0".
    rounded.fraction.assign(static_cast<std::size_t>(custom.maximumFraction), '0');
    return ApplyCustom(custom, rounded);
}

} // namespace

std::string FormatInteger(std::int64_t value, std::string_view format) {
    // Negating the smallest value directly would overflow. Adding 1 first gives 2^63 - 1, and the
    // last 1 is added back in unsigned arithmetic, giving 2^63.
    const std::uint64_t magnitude =
        value < 0 ? static_cast<std::uint64_t>(-(value + 1)) + 1 : static_cast<std::uint64_t>(value);
    if (format.empty())
        return std::to_string(value);
    return FormatDigits(FromInteger(value < 0, magnitude), format, true);
}

std::string FormatUnsigned(std::uint64_t value, std::string_view format) {
    if (format.empty())
        return std::to_string(value);
    return FormatDigits(FromInteger(false, value), format, true);
}

std::string FormatFloating(double value, bool singlePrecision, std::string_view format) {
    if (format.empty())
        return General(value, singlePrecision, std::nullopt);
    // Must come before FixedDigits, which needs digits and a point to work on. NaN and the
    // infinities therefore give their names whatever the format says, even one that would throw
    // for a finite value.
    if (std::isnan(value) || std::isinf(value))
        return General(value, singlePrecision, std::nullopt);
    if (auto standard = ParseStandard(format)) {
        switch (standard->letter) {
        case 'F':
        case 'N':
            return Compose(FixedDigits(value, standard->precision.value_or(2)), standard->letter == 'N');
        case 'G':
            return General(value, singlePrecision, standard->precision);
        default:
            ThrowBadFormat(format);
        }
    }
    const CustomFormat custom = ParseCustom(format);
    // Rounds to the number of placeholders after the point, '0' and '#' alike, so ApplyCustom has
    // a place for each fraction digit: 0.125 with "0.0#" gives "0.13".
    return ApplyCustom(custom, FixedDigits(value, custom.maximumFraction));
}

} // namespace engine::detail
