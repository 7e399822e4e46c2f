/*
 * Tracks the quality presets, the selected index and the frame rate, which is kept in Time and not
 * here. Each accepted change ends in Record, which logs the resulting state and appends it to the
 * change list; refused ones log an error and return false.
 */
#include "Engine/Render/RenderQuality.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"

#include <cmath>
#include <utility>

namespace engine {

void RenderQuality::SetPresets(std::vector<QualityPreset> presets) {
    presets_ = std::move(presets);
    // An old index could point at an unrelated preset in the new list. The replacement itself is
    // not recorded.
    selected_ = -1;
}

// The pointer leads into presets_, so it must not be kept across SetPresets.
const QualityPreset* RenderQuality::current() const {
    if (selected_ < 0 || selected_ >= static_cast<int>(presets_.size()))
        return nullptr;
    return &presets_[static_cast<std::size_t>(selected_)];
}

bool RenderQuality::SelectPreset(int index) {
    if (index < 0 || index >= static_cast<int>(presets_.size())) {
        log_.Error(kLogSource, "there is no quality preset {} (the renderer has {})", index, presets_.size());
        return false;
    }
    selected_ = index;
    Record();
    return true;
}

bool RenderQuality::SetRenderScale(int presetIndex, float renderScale) {
    if (presetIndex < 0 || presetIndex >= static_cast<int>(presets_.size())) {
        log_.Error(kLogSource, "there is no quality preset {} to scale (the renderer has {})", presetIndex,
                   presets_.size());
        return false;
    }
    if (!std::isfinite(renderScale) || renderScale <= 0.0f) {
        log_.Error(kLogSource, "render scale {} refused: it must be finite and above 0", renderScale);
        return false;
    }
    presets_[static_cast<std::size_t>(presetIndex)].renderScale = renderScale;
    // Recorded even when the scaled preset is not the selected one; the entry then repeats the
    // current state.
    Record();
    return true;
}

void RenderQuality::SetTargetFrameRate(int framesPerSecond) {
    time_.SetTargetFrameRate(framesPerSecond);
    Record();
}

int RenderQuality::targetFrameRate() const {
    return time_.targetFrameRate();
}

void RenderQuality::Record() {
    const QualityPreset* preset = current();
    // With no preset selected the state is an empty name, scale 1 and effects on.
    Change change{preset != nullptr ? preset->name : std::string(),
                  preset != nullptr ? preset->renderScale : 1.0f, preset == nullptr || preset->effectsEnabled,
                  time_.targetFrameRate()};
    // Logging comes before the push, which moves the name out of change.
    log_.Info(kLogSource, "{}, render scale {:.2g}, {} fps", change.preset.empty() ? "none" : change.preset,
              change.renderScale, change.targetFrameRate);
    changes_.push_back(std::move(change));
}

} // namespace engine
