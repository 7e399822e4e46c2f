/*
 * Turns a whole console token into a typed value, or into nullopt when it doesn't fit, so a bad
 * token is an ordinary result. Numbers go through std::from_chars, while bool and strings follow
 * rules of their own. Enumerations look in their EnumEntries table and fall back on the long long
 * parser for numbers. Everything is static and keeps no state.
 */
#pragma once

#include "Engine/Core/EnumNames.h"

#include <charconv>
#include <cmath>
#include <concepts>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// How one argument type of a console command is named in help texts, parsed
// strictly from a token (the whole token must be a value of the type), and
// completed. Specialise it to accept further types.
template <typename T>
struct ConsoleArgument;

// bool is integral too, but std::from_chars has no overload for it.
template <std::integral T>
requires(!std::same_as<T, bool>) struct ConsoleArgument<T> {
    static std::string TypeName() { return "int"; }
    static std::optional<T> Parse(std::string_view token) {
        T value{};
        auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
        // from_chars stops without an error at the first character it can't use: "12abc" gives 12
        // with end at 'a', so end must be checked too. An empty token or a value too large for T
        // sets error.
        if (error != std::errc() || end != token.data() + token.size())
            return std::nullopt;
        return value;
    }
    static std::vector<std::string> Completions() { return {}; }
};

template <std::floating_point T>
struct ConsoleArgument<T> {
    static std::string TypeName() { return "float"; }
    static std::optional<T> Parse(std::string_view token) {
        T value{};
        auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
        // from_chars also accepts "inf" and "nan", which the isfinite test turns away.
        if (error != std::errc() || end != token.data() + token.size() || !std::isfinite(value))
            return std::nullopt;
        return value;
    }
    static std::vector<std::string> Completions() { return {}; }
};

template <>
struct ConsoleArgument<bool> {
    static std::string TypeName() { return "bool"; }
    static std::optional<bool> Parse(std::string_view token) {
        // Other spellings, such as "TRUE" or "yes", give nullopt.
        if (token == "true" || token == "True" || token == "1")
            return true;
        if (token == "false" || token == "False" || token == "0")
            return false;
        return std::nullopt;
    }
    static std::vector<std::string> Completions() { return {"false", "true"}; }
};

template <>
struct ConsoleArgument<std::string> {
    static std::string TypeName() { return "string"; }
    static std::optional<std::string> Parse(std::string_view token) { return std::string(token); }
    static std::vector<std::string> Completions() { return {}; }
};

// An enumeration by the name or the number of one of its declared members.
template <NamedEnum E>
struct ConsoleArgument<E> {
    // Joins the names in table order, as in "Unused|Undefined|Default|Secondary".
    static std::string TypeName() {
        std::string names;
        for (const auto& entry : EnumEntries(E{}))
            names += (names.empty() ? "" : "|") + std::string(entry.first);
        return names;
    }
    static std::optional<E> Parse(std::string_view token) {
        if (const E* byName = EnumFromName<E>(token))
            return *byName;
        // Reached only when no name matched. A number must belong to a declared member: with
        // members numbered 0 to 3, "2" is accepted and "7" is not.
        if (auto number = ConsoleArgument<long long>::Parse(token))
            if (const E* byNumber = EnumFromNumber<E>(*number))
                return *byNumber;
        return std::nullopt;
    }
    static std::vector<std::string> Completions() {
        std::vector<std::string> names;
        for (const auto& entry : EnumEntries(E{}))
            names.emplace_back(entry.first);
        return names;
    }
};

} // namespace engine
