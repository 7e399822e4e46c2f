/*
 * Translates between keys and their text names through one table indexed by the key's number, so
 * both directions agree.
 */
#include "Engine/Input/InputTypes.h"

#include <array>

namespace engine {
namespace {

// The order must match the Key enum: a name put in the wrong place gives every key after it the
// wrong name.
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "none",     "a",         "b",         "c",          "d",       "e",         "f",         "g",
    "h",        "i",         "j",         "k",          "l",       "m",         "n",         "o",
    "p",        "q",         "r",         "s",          "t",       "u",         "v",         "w",
    "x",        "y",         "z",         "digit0",     "digit1",  "digit2",    "digit3",    "digit4",
    "digit5",   "digit6",    "digit7",    "digit8",     "digit9",  "space",     "enter",     "escape",
    "tab",      "backspace", "leftArrow", "rightArrow", "upArrow", "downArrow", "leftShift", "rightShift",
    "leftCtrl", "rightCtrl", "leftAlt",   "rightAlt",
};

} // namespace

// Numbers outside the table, Key::Count included, give an empty name.
std::string_view KeyName(Key key) {
    const int index = static_cast<int>(key);
    if (index < 0 || index >= kKeyCount)
        return {};
    return kKeyNames[static_cast<std::size_t>(index)];
}

// An exact, case-sensitive search: "leftArrow" is found, "LeftArrow" gives Key::None.
Key KeyFromName(std::string_view name) {
    for (int i = 1; i < kKeyCount; ++i) {
        if (kKeyNames[static_cast<std::size_t>(i)] == name)
            return static_cast<Key>(i);
    }
    return Key::None;
}

} // namespace engine
