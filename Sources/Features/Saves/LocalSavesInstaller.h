#pragma once

#include "Engine/Di/Installer.h"

namespace engine {
class DeviceKeyValueStore;
}

namespace Ostrel {

// Binds persistence in the project container: one device-store service for
// both `IStorageService` (progress) and `IDeviceStorageService` (settings),
// made when the container starts; the pre-boot step that fetches the saves;
// the save-file provider on the store's data folder (by id
// "LocalStorageProvider"); the storage console commands; and the fixed
// storage user. Resolves `engine::Console` and `engine::Runtime` (its log and
// random source).
class LocalSavesInstaller final : public engine::Installer {
public:
    explicit LocalSavesInstaller(engine::DeviceKeyValueStore& store)
        : _store(store) {}

    void InstallBindings(engine::DiContainer& container) override;

private:
    engine::DeviceKeyValueStore& _store;
};

} // namespace Ostrel
