#pragma once

#include <cstdint>

namespace engine {

// The Unicode general category of a code point, by its two-letter code.
enum class UnicodeCategory : std::uint8_t {
    Lu,
    Ll,
    Lt,
    Lm,
    Lo, // letters
    Mn,
    Mc,
    Me, // marks
    Nd,
    Nl,
    No, // numbers
    Pc,
    Pd,
    Ps,
    Pe,
    Pi,
    Pf,
    Po, // punctuation
    Sm,
    Sc,
    Sk,
    So, // symbols
    Zs,
    Zl,
    Zp, // separators
    Cc,
    Cf,
    Cs,
    Co,
    Cn, // control, format, surrogate, private use, unassigned
};

// The category of `codePoint` from the Unicode Character Database; values
// past U+10FFFF are unassigned.
UnicodeCategory GetUnicodeCategory(char32_t codePoint);

constexpr bool IsCombiningMark(UnicodeCategory category) {
    return category == UnicodeCategory::Mn || category == UnicodeCategory::Mc ||
           category == UnicodeCategory::Me;
}

} // namespace engine
