/*
 * Copies the project's settings into the engine through three overloads, one for each engine
 * object that receives them. The Runtime overload throws at the first refused value without
 * undoing earlier ones, so a bad maximumDeltaTime leaves the new fixed step in place.
 */
#include "Sources/Core/ProjectSettings.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Device/Screen.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Render/RenderQuality.h"

#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Ostrel {

void ProjectSettings::ApplyTo(engine::Runtime& runtime) const {
    engine::Time& time = runtime.time();
    if (!time.SetFixedDeltaTime(fixedTimestep))
        throw std::invalid_argument("project setting fixedTimestep must be above 0, found " +
                                    std::to_string(fixedTimestep));
    if (!time.SetMaximumDeltaTime(maximumDeltaTime))
        throw std::invalid_argument("project setting maximumDeltaTime must be above 0, found " +
                                    std::to_string(maximumDeltaTime));
    // FrameTimer copies the engine's scale in Start and not in its per-frame update, so this has
    // to be applied before the game clock starts.
    if (!time.SetTimeScale(timeScale))
        throw std::invalid_argument("project setting timeScale must be 0 or more, found " +
                                    std::to_string(timeScale));
    // Checked by hand because the result of SetGravity is not read below; a NaN or infinite
    // component is stopped before it reaches the physics world.
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z))
        throw std::invalid_argument("project setting gravity must be finite");
    engine::PhysicsWorld::Of(runtime).SetGravity(gravity);
    for (const LayerSetting& layer : layers) {
        if (!runtime.layers().SetLayerName(layer.index, layer.name))
            throw std::invalid_argument("project layer \"" + layer.name + "\" has the index " +
                                        std::to_string(layer.index) + ", outside 0..31");
    }
}

void ProjectSettings::ApplyTo(engine::Screen& target) const {
    // The fields were checked when read; the screen refuses nothing they allow.
    target.SetSize(screen.width, screen.height);
    target.SetDpi(screen.dpi);
}

void ProjectSettings::ApplyTo(engine::RenderQuality& quality) const {
    // Presets are chosen by index, so they are copied in list order and none is skipped.
    std::vector<engine::QualityPreset> presets;
    presets.reserve(qualityPresets.size());
    for (const QualityPresetSetting& preset : qualityPresets)
        presets.push_back({preset.name, preset.renderScale, preset.effectsEnabled});
    quality.SetPresets(std::move(presets));
}

} // namespace Ostrel
