#pragma once

#include "Engine/Assets/Fields.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace engine {
class RenderQuality;
class Runtime;
class Screen;
} // namespace engine

namespace Ostrel {

// One named layer of the project.
struct LayerSetting {
    int index = 0;
    std::string name;

    static void DescribeFields(engine::FieldTable<LayerSetting>& fields) {
        fields.Add("index", &LayerSetting::index);
        fields.Add("name", &LayerSetting::name);
    }
};

// The screen a headless run reports (a window reports its own).
struct ScreenSetting {
    int width = 0;
    int height = 0;
    float dpi = 0.0f;

    static void DescribeFields(engine::FieldTable<ScreenSetting>& fields) {
        fields.AddChecked(
            "width", &ScreenSetting::width, [](int v) { return v >= 0; }, "a width in pixels of 0 or more");
        fields.AddChecked(
            "height", &ScreenSetting::height, [](int v) { return v >= 0; },
            "a height in pixels of 0 or more");
        fields.AddChecked(
            "dpi", &ScreenSetting::dpi, [](float v) { return v >= 0.0f; }, "dots per inch, 0 or more");
    }
};

// One renderer quality preset, chosen by its index in the list.
struct QualityPresetSetting {
    std::string name;
    float renderScale = 1.0f;
    bool effectsEnabled = true;

    static void DescribeFields(engine::FieldTable<QualityPresetSetting>& fields) {
        fields.Add("name", &QualityPresetSetting::name);
        fields.AddChecked(
            "renderScale", &QualityPresetSetting::renderScale, [](float v) { return v > 0.0f; },
            "a render scale above 0");
        fields.Add("effectsEnabled", &QualityPresetSetting::effectsEnabled);
    }
};

// The project-wide engine settings: the clocks, the layer names, the physics
// world's gravity, the headless screen and the renderer's quality presets.
struct ProjectSettings : engine::Asset {
    float fixedTimestep = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1.0f;
    std::vector<LayerSetting> layers;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    ScreenSetting screen;
    std::vector<QualityPresetSetting> qualityPresets;

    static void DescribeFields(engine::FieldTable<ProjectSettings>& fields) {
        fields.Add("fixedTimestep", &ProjectSettings::fixedTimestep);
        fields.Add("maximumDeltaTime", &ProjectSettings::maximumDeltaTime);
        fields.Add("timeScale", &ProjectSettings::timeScale);
        fields.Add("layers", &ProjectSettings::layers);
        fields.Add("gravity", &ProjectSettings::gravity, "World units per second squared");
        fields.Add("screen", &ProjectSettings::screen);
        fields.Add("qualityPresets", &ProjectSettings::qualityPresets,
                   "The renderer's quality presets, by index");
    }

    // Applies the settings to an engine instance; throws std::invalid_argument
    // (naming the setting) for a value the engine refuses.
    void ApplyTo(engine::Runtime& runtime) const;
    void ApplyTo(engine::Screen& screen) const;
    void ApplyTo(engine::RenderQuality& quality) const;
};

} // namespace Ostrel
