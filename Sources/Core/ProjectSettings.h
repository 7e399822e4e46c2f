#pragma once

#include "Engine/Assets/Fields.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace engine {
class Runtime;
}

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

// The project-wide engine settings: the clocks, the layer names and the
// physics world's gravity.
struct ProjectSettings : engine::Asset {
    float fixedTimestep = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1.0f;
    std::vector<LayerSetting> layers;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};

    static void DescribeFields(engine::FieldTable<ProjectSettings>& fields) {
        fields.Add("fixedTimestep", &ProjectSettings::fixedTimestep);
        fields.Add("maximumDeltaTime", &ProjectSettings::maximumDeltaTime);
        fields.Add("timeScale", &ProjectSettings::timeScale);
        fields.Add("layers", &ProjectSettings::layers);
        fields.Add("gravity", &ProjectSettings::gravity, "World units per second squared");
    }

    // Applies the settings to an engine instance; throws std::invalid_argument
    // (naming the setting) for a value the engine refuses.
    void ApplyTo(engine::Runtime& runtime) const;
};

} // namespace Ostrel
