#pragma once

#include "Engine/Assets/Fields.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace engine {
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

// The project-wide engine settings: the clocks, the layer names, the physics
// world's gravity and the headless screen.
struct ProjectSettings : engine::Asset {
    float fixedTimestep = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1.0f;
    std::vector<LayerSetting> layers;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    ScreenSetting screen;

    static void DescribeFields(engine::FieldTable<ProjectSettings>& fields) {
        fields.Add("fixedTimestep", &ProjectSettings::fixedTimestep);
        fields.Add("maximumDeltaTime", &ProjectSettings::maximumDeltaTime);
        fields.Add("timeScale", &ProjectSettings::timeScale);
        fields.Add("layers", &ProjectSettings::layers);
        fields.Add("gravity", &ProjectSettings::gravity, "World units per second squared");
        fields.Add("screen", &ProjectSettings::screen);
    }

    // Applies the settings to an engine instance; throws std::invalid_argument
    // (naming the setting) for a value the engine refuses.
    void ApplyTo(engine::Runtime& runtime) const;
    void ApplyTo(engine::Screen& screen) const;
};

} // namespace Ostrel
