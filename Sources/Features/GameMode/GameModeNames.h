#pragma once

#include "Sources/Features/GameMode/GameMode.h"

#include <array>
#include <string_view>
#include <utility>

namespace Ostrel {

// The names of the modes in the data ("Default"); a number is read as well.
inline constexpr std::array<std::pair<std::string_view, GameMode>, 1> kGameModeNames{
    {{"Default", GameMode::Default}}};
constexpr const auto& EnumEntries(GameMode) {
    return kGameModeNames;
}

} // namespace Ostrel
