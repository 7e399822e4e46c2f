#pragma once

#include "Engine/Assets/Asset.h"
#include "Engine/Assets/Fields.h"
#include "Engine/Di/Installer.h"

#include <vector>

namespace Ostrel::Common {

// Installs the configuration editor in its scene's container: the assets it
// offers (for the editor alone) and its five field drawers, in the order
// they are tried: bool, number, asset or record, vector, enumeration.
class RuntimeConfigEditorInstaller final : public engine::Installer {
public:
    std::vector<engine::AssetRef<engine::Asset>> configFiles;

    static void DescribeFields(engine::FieldTable<RuntimeConfigEditorInstaller>& fields);
    void InstallBindings(engine::DiContainer& container) override;
};

} // namespace Ostrel::Common
