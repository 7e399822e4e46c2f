#pragma once

#include <string_view>
#include <vector>

namespace engine {

class Log;
class Time;

// The device's preset vibration patterns, numbered as the platform numbers them.
enum class HapticPreset : int {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
};

// The short name of a preset ("light", "medium" ...), or empty for a number
// outside the list.
std::string_view HapticPresetName(HapticPreset preset);

// Plays preset vibrations on the device.
class Haptics {
public:
    static constexpr std::string_view kLogSource = "Haptic";

    virtual ~Haptics() = default;
    // A number outside the preset list is logged and plays nothing.
    void Play(HapticPreset preset);

protected:
    explicit Haptics(Log& log)
        : log_(log) {}
    virtual void PlayPreset(HapticPreset preset) = 0;
    Log& log() { return log_; }

private:
    Log& log_;
};

// Vibrates nothing: keeps each preset with the frame it was asked in and
// logs it ("Haptic: medium"). Tests and the headless runner use it.
class RecordingHaptics final : public Haptics {
public:
    struct Vibration {
        HapticPreset preset = HapticPreset::Selection;
        int frame = 0;
    };

    RecordingHaptics(Log& log, const Time& time)
        : Haptics(log)
        , time_(time) {}

    const std::vector<Vibration>& played() const { return played_; }
    void Clear() { played_.clear(); }

protected:
    void PlayPreset(HapticPreset preset) override;

private:
    const Time& time_;
    std::vector<Vibration> played_;
};

} // namespace engine
