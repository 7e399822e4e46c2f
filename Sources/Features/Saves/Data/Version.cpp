#include "Sources/Features/Saves/Data/Version.h"

#include <optional>
#include <stdexcept>

namespace Ostrel {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// One or two digits at `at` (two when two are there), then a dot when
// `dotFollows`; advances `at` past what it read.
std::optional<int> ReadPart(std::string_view text, std::size_t& at, bool dotFollows) {
    std::size_t end = at;
    while (end < text.size() && end - at < 2 && IsDigit(text[end]))
        ++end;
    if (end == at || (dotFollows && (end == text.size() || text[end] != '.')))
        return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < end; ++i)
        value = value * 10 + (text[i] - '0');
    at = dotFollows ? end + 1 : end;
    return value;
}

// MAJOR.MINOR.PATCH starting exactly at `start`. Each part takes two digits
// when two are there; the pattern's optional tail never decides a match.
std::optional<Version> MatchAt(std::string_view text, std::size_t start) {
    std::size_t at = start;
    const auto major = ReadPart(text, at, true);
    if (!major)
        return std::nullopt;
    const auto minor = ReadPart(text, at, true);
    if (!minor)
        return std::nullopt;
    const auto patch = ReadPart(text, at, false);
    if (!patch)
        return std::nullopt;
    return Version(*major, *minor, *patch);
}

} // namespace

std::string Version::AsString() const {
    return std::to_string(Major) + "." + std::to_string(Minor) + "." + std::to_string(Patch);
}

Version Version::FromString(std::string_view text) {
    // A linear scan for the leftmost match: a backtracking matcher recursed once
    // per character of the tail and overflowed the stack on long texts.
    for (std::size_t start = 0; start < text.size(); ++start)
        if (auto version = MatchAt(text, start))
            return *version;
    throw std::invalid_argument("Provided version (" + std::string(text) +
                                ") does not match version pattern MAJOR.MINOR.PATCH");
}

} // namespace Ostrel
