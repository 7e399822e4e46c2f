/*
 * Keeps one decibel level per group and converts levels to linear gains on request. Parameter
 * names resolve to array indexes through GroupOf, where -1 marks a name that is not exposed, the
 * master group included.
 */
#include "Engine/Audio/AudioMixer.h"

#include <cmath>

namespace engine {

int AudioMixer::GroupOf(std::string_view parameter) {
    if (parameter == kMusicVolume)
        return static_cast<int>(AudioGroup::Music);
    if (parameter == kSfxVolume)
        return static_cast<int>(AudioGroup::Sfx);
    return -1;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    const int group = GroupOf(parameter);
    if (group < 0 || !std::isfinite(decibels))
        return false;
    // The level is stored before the callback runs, because the listener may call Gain and must
    // see the new value.
    decibels_[static_cast<std::size_t>(group)] = decibels;
    if (onChanged_)
        onChanged_(parameter, decibels);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    const int group = GroupOf(parameter);
    if (group < 0)
        return false;
    decibels = decibels_[static_cast<std::size_t>(group)];
    return true;
}

float AudioMixer::DecibelsToGain(float decibels) {
    // 0 dB gives 1, -20 dB gives 0.1 and 20 dB gives 10. A finite level is never negative as a
    // gain.
    return std::pow(10.0f, decibels / 20.0f);
}

float AudioMixer::Gain(AudioGroup group) const {
    const float master = DecibelsToGain(Decibels(AudioGroup::Master));
    if (group == AudioGroup::Master)
        return master;
    return master * DecibelsToGain(Decibels(group));
}

} // namespace engine
