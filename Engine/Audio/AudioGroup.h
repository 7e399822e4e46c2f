#pragma once

#include <string_view>
#include <utility>

namespace engine {

// The mixer's output groups. Music and effects each feed the master group.
enum class AudioGroup : int { Master = 0, Music = 1, Sfx = 2 };

inline constexpr std::pair<std::string_view, AudioGroup> kAudioGroups[] = {
    {"Master", AudioGroup::Master}, {"Music", AudioGroup::Music}, {"Sfx", AudioGroup::Sfx}};
constexpr const auto& EnumEntries(AudioGroup) {
    return kAudioGroups;
}

} // namespace engine
