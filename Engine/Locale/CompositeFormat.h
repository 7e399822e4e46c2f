#pragma once

#include "Engine/Locale/DateTime.h"

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace engine {

// A composite format that does not fit its arguments: a brace out of place,
// an index past the last argument, a format a value cannot take.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One argument of a composite format: empty, a truth value, a whole number,
// a float or double, a text or a date and time.
class FormatArgument {
public:
    using Value =
        std::variant<std::monostate, bool, std::int64_t, std::uint64_t, float, double, std::string, DateTime>;

    FormatArgument() = default;
    FormatArgument(bool value) // NOLINT: implicit, arguments are written as plain values
        : value_(value) {}
    template <std::signed_integral I>
    requires(!std::same_as<I, bool>) FormatArgument(I value) // NOLINT
        : value_(static_cast<std::int64_t>(value)) {}
    template <std::unsigned_integral I>
    requires(!std::same_as<I, bool>) FormatArgument(I value) // NOLINT
        : value_(static_cast<std::uint64_t>(value)) {}
    FormatArgument(float value) // NOLINT
        : value_(value) {}
    FormatArgument(double value) // NOLINT
        : value_(value) {}
    FormatArgument(std::string value) // NOLINT
        : value_(std::move(value)) {}
    FormatArgument(std::string_view value) // NOLINT
        : value_(std::string(value)) {}
    FormatArgument(const char* value) // NOLINT
        : value_(std::string(value != nullptr ? value : "")) {}
    FormatArgument(DateTime value) // NOLINT
        : value_(value) {}

    const Value& value() const { return value_; }

private:
    Value value_;
};

// One value in the invariant culture with a format string, as a composite
// placeholder's ":format" part gives it. Numbers take the standard formats
// D, F, N and G (with an optional precision: "D3", "F2") and custom formats
// of '0' (a digit always shown), '#' (a digit shown when significant), '.'
// and ',' (grouping); dates take "d", "g", "G", "s", "t", "T" and custom
// formats of yyyy, yy, MM, M, MMM, MMMM, dd, d, ddd, dddd, HH, H, hh, h, mm,
// m, ss, s and tt. An empty format gives the value's plain text form
// (numbers as the shortest text that reads back the same, True/False).
// Throws FormatError for a format the value cannot take.
std::string FormatValue(const FormatArgument& argument, std::string_view format = {});

// Replaces each placeholder {index[,alignment][:format]} of `format` by that
// argument formatted as FormatValue does, padded with blanks to the
// alignment's width (right-aligned when positive, left-aligned when
// negative); "{{" and "}}" stand for single braces. Throws FormatError when a
// brace is unbalanced, a placeholder is malformed or names no argument.
std::string FormatComposite(std::string_view format, std::span<const FormatArgument> arguments);
inline std::string FormatComposite(std::string_view format, std::initializer_list<FormatArgument> arguments) {
    return FormatComposite(format, std::span<const FormatArgument>(arguments.begin(), arguments.size()));
}

} // namespace engine
