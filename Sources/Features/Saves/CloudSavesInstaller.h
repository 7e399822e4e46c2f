#pragma once

#include "Engine/Di/Installer.h"
#include "Sources/Features/Saves/Utils/SaveStamp.h"

namespace engine {
class DeviceKeyValueStore;
}

namespace Ostrel {

// Binds cloud-paired saves in the project container: the cloud service for
// `IStorageService` and `ICloudSaveProvider`, the pre-boot fetch, the local
// save-file provider, the conflict resolver, the device-store service for
// `IDeviceStorageService` and the storage console commands. With
// `editorCloud` the cloud is stood in for by save files in the data folder's
// "EditorCloud" subfolder, and the storage user is the fixed one; without
// it, whoever installs this binds the "CloudStorageProvider" and the user
// provider. Nothing in the game installs it. Resolves `engine::Console` and
// `engine::Runtime`.
class CloudSavesInstaller final : public engine::Installer {
public:
    static constexpr const char* kEditorCloudFolder = "EditorCloud";

    CloudSavesInstaller(engine::DeviceKeyValueStore& store, SaveStamp stamp, bool editorCloud)
        : _store(store)
        , _stamp(std::move(stamp))
        , _editorCloud(editorCloud) {}

    void InstallBindings(engine::DiContainer& container) override;

private:
    engine::DeviceKeyValueStore& _store;
    SaveStamp _stamp;
    bool _editorCloud;
};

} // namespace Ostrel
