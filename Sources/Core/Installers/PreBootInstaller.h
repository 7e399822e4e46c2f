#pragma once

#include "Engine/Assets/Fields.h"
#include "Engine/Di/Installer.h"

#include <vector>

namespace Ostrel {

// The installer asset of the project container, alive for the whole process:
// the root of the entity world, the saves, and every configuration asset of
// `configs` under its own class.
struct PreBootInstaller : engine::Asset, engine::Installer {
    std::vector<engine::AssetRef<engine::Asset>> configs;

    static void DescribeFields(engine::FieldTable<PreBootInstaller>& fields) {
        fields.Add("configs", &PreBootInstaller::configs);
    }

    // Needs GameTypes (to bind each config) and the device store (for the saves) and may find Contexts
    // already bound (a test's own root); otherwise binds Contexts::sharedInstance().
    void InstallBindings(engine::DiContainer& container) override;
};

} // namespace Ostrel
