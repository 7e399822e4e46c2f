#pragma once

#include <string_view>
#include <utility>

namespace Ostrel::Common {

// The languages the game has texts for; the number is what the device store keeps.
// The names are the ones the game's design gives.
// NOLINTBEGIN(readability-identifier-naming)
enum class Language : int {
    en_US = 0,
    en_UK = 1,
    PL = 2,
    DE = 3,
    FR = 4,
    ES = 5,
    PTBR = 6,
    ZHT = 7,
    KO = 8,
    RU = 9,
    JA = 10,
    IT = 11,
    ZHS = 12,
    AR = 13,
    NL = 14,
    FRC = 15,
    TR = 16,
    None = 17,
};
// NOLINTEND(readability-identifier-naming)

inline constexpr std::pair<std::string_view, Language> kLanguageNames[] = {
    {"en_US", Language::en_US}, {"en_UK", Language::en_UK}, {"PL", Language::PL},     {"DE", Language::DE},
    {"FR", Language::FR},       {"ES", Language::ES},       {"PTBR", Language::PTBR}, {"ZHT", Language::ZHT},
    {"KO", Language::KO},       {"RU", Language::RU},       {"JA", Language::JA},     {"IT", Language::IT},
    {"ZHS", Language::ZHS},     {"AR", Language::AR},       {"NL", Language::NL},     {"FRC", Language::FRC},
    {"TR", Language::TR},       {"None", Language::None}};
constexpr const auto& EnumEntries(Language) {
    return kLanguageNames;
}

} // namespace Ostrel::Common
