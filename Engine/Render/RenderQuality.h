#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log;
class Time;

// One of the renderer's quality presets, chosen by index.
struct QualityPreset {
    std::string name;
    // The share of the screen's resolution the scene is rendered at.
    float renderScale = 1.0f;
    bool effectsEnabled = true;
};

// The renderer's quality: its presets, the one selected, and the target
// frame rate of the engine time. Nothing is drawn differently headless:
// each change is recorded and logged as the whole state
// ("Quality: Medium, render scale 0.83, 60 fps").
class RenderQuality {
public:
    static constexpr std::string_view kLogSource = "Quality";

    struct Change {
        std::string preset; // empty while none is selected
        float renderScale = 1.0f;
        bool effectsEnabled = true;
        int targetFrameRate = -1;
    };

    RenderQuality(Log& log, Time& time)
        : log_(log)
        , time_(time) {}

    // Replaces the presets; the selection starts again at none.
    void SetPresets(std::vector<QualityPreset> presets);
    const std::vector<QualityPreset>& presets() const { return presets_; }

    // Applies the preset's settings at once; an index outside the list is
    // logged as an error and changes nothing.
    bool SelectPreset(int index);
    // -1 while none is selected.
    int selectedPreset() const { return selected_; }
    const QualityPreset* current() const;

    // Sets the render scale of one preset; refused (logged) for an index
    // outside the list or a scale that is not finite and above 0.
    bool SetRenderScale(int presetIndex, float renderScale);

    // Sets the engine time's target frame rate (-1 or 0: unthrottled).
    void SetTargetFrameRate(int framesPerSecond);
    int targetFrameRate() const;

    const std::vector<Change>& changes() const { return changes_; }
    void ClearChanges() { changes_.clear(); }

private:
    void Record();

    Log& log_;
    Time& time_;
    std::vector<QualityPreset> presets_;
    int selected_ = -1;
    std::vector<Change> changes_;
};

} // namespace engine
