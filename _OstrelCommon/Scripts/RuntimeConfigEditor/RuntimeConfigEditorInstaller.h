#pragma once

#include "Engine/Assets/Asset.h"
#include "Engine/Assets/Fields.h"
#include "Engine/Di/Installer.h"

#include <vector>

namespace Ostrel::Common {

// An installer asset for the configuration editor's scene: the assets the
// editor offers (bound for the editor alone) and its five field drawers, in
// the order they are tried: bool, number, asset or record, vector, enumeration.
struct RuntimeConfigEditorInstaller final : engine::Asset, engine::Installer {
    std::vector<engine::AssetRef<engine::Asset>> configFiles;

    static void DescribeFields(engine::FieldTable<RuntimeConfigEditorInstaller>& fields);
    void InstallBindings(engine::DiContainer& container) override;
};

} // namespace Ostrel::Common
