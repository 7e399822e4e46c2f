#pragma once

#include "Engine/Assets/Fields.h"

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

// The project-wide engine settings: the clocks and the layer names.
struct ProjectSettings : engine::Asset {
    float fixedTimestep = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1.0f;
    std::vector<LayerSetting> layers;

    static void DescribeFields(engine::FieldTable<ProjectSettings>& fields) {
        fields.Add("fixedTimestep", &ProjectSettings::fixedTimestep);
        fields.Add("maximumDeltaTime", &ProjectSettings::maximumDeltaTime);
        fields.Add("timeScale", &ProjectSettings::timeScale);
        fields.Add("layers", &ProjectSettings::layers);
    }

    // Applies the settings to an engine instance; throws std::invalid_argument
    // (naming the setting) for a value the engine refuses.
    void ApplyTo(engine::Runtime& runtime) const;
};

} // namespace Ostrel
