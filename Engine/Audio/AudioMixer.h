#pragma once

#include "Engine/Audio/AudioGroup.h"

#include <array>
#include <functional>
#include <string_view>

namespace engine {

// The mixer: a level in decibels per output group, set through the exposed
// parameters "MusicVolume" (the music group) and "SfxVolume" (the effects
// group). The master group stays at 0 dB. A group's gain is 10^(dB/20) times
// the master's.
class AudioMixer {
public:
    static constexpr std::string_view kMusicVolume = "MusicVolume";
    static constexpr std::string_view kSfxVolume = "SfxVolume";

    using ChangeCallback = std::function<void(std::string_view parameter, float decibels)>;

    // False, changing nothing, for a name that is not exposed or a value that
    // is not a finite number.
    bool SetFloat(std::string_view parameter, float decibels);
    // False for a name that is not exposed.
    bool GetFloat(std::string_view parameter, float& decibels) const;

    float Decibels(AudioGroup group) const { return decibels_[static_cast<std::size_t>(group)]; }
    // The linear gain a voice of `group` is played at.
    float Gain(AudioGroup group) const;
    static float DecibelsToGain(float decibels);

    // Called after each accepted change; the device that owns the mixer
    // sets it to re-gain its voices.
    void SetOnChanged(ChangeCallback callback) { onChanged_ = std::move(callback); }

private:
    static int GroupOf(std::string_view parameter);

    std::array<float, 3> decibels_{0.0f, 0.0f, 0.0f};
    ChangeCallback onChanged_;
};

} // namespace engine
