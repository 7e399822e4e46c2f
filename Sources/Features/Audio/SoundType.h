#pragma once

#include <string_view>
#include <utility>

namespace Ostrel {

// The mixer group a pooled sound plays into.
enum class SoundType : int { Music = 0, Sfx = 1 };

inline constexpr std::pair<std::string_view, SoundType> kSoundTypes[] = {{"Music", SoundType::Music},
                                                                         {"Sfx", SoundType::Sfx}};
constexpr const auto& EnumEntries(SoundType) {
    return kSoundTypes;
}

} // namespace Ostrel
