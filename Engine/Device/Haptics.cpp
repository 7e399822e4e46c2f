/*
 * Names the preset vibrations and keeps unnamed ones from reaching a device. Play checks the
 * preset, then calls the subclass's PlayPreset; the recording subclass stores it with the current
 * frame number and logs its name.
 */
#include "Engine/Device/Haptics.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"

#include <array>

namespace engine {

std::string_view HapticPresetName(HapticPreset preset) {
    static constexpr std::array<std::string_view, 7> kNames = {"selection", "success", "warning", "failure",
                                                               "light",     "medium",  "heavy"};
    // The enum can hold any int, such as a cast 7, so the index is checked first. kNames must stay
    // in the enum's numeric order.
    const auto index = static_cast<int>(preset);
    if (index < 0 || index >= static_cast<int>(kNames.size()))
        return {};
    return kNames[static_cast<std::size_t>(index)];
}

void Haptics::Play(HapticPreset preset) {
    if (HapticPresetName(preset).empty()) {
        log_.Error(kLogSource, "no vibration preset {}; nothing played", static_cast<int>(preset));
        return;
    }
    PlayPreset(preset);
}

void RecordingHaptics::PlayPreset(HapticPreset preset) {
    played_.push_back({preset, time_.frameCount()});
    log().Info(kLogSource, "{}", HapticPresetName(preset));
}

} // namespace engine
