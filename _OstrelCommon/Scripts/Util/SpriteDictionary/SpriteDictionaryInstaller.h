#pragma once

#include "Engine/Assets/Asset.h"
#include "Engine/Assets/Fields.h"
#include "Engine/Di/Installer.h"
#include "_OstrelCommon/Scripts/Util/SpriteDictionary/SpriteDictionary.h"

namespace Ostrel::Common {

// An installer asset that binds its sprite table as an instance.
struct SpriteDictionaryInstaller final : engine::Asset, engine::Installer {
    engine::AssetRef<SpriteDictionary> dictionary;

    static void DescribeFields(engine::FieldTable<SpriteDictionaryInstaller>& fields);
    void InstallBindings(engine::DiContainer& container) override;
};

} // namespace Ostrel::Common
