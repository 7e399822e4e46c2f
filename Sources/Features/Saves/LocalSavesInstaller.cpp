/*
 * Registers the save services with the container and passes the installer's device store to those
 * that keep data.
 */
#include "Sources/Features/Saves/LocalSavesInstaller.h"

#include "Engine/Di/DiContainer.h"
#include "Sources/Features/Saves/Data/SaveConsts.h"
#include "Sources/Features/Saves/Providers/DummyStorageUserProvider.h"
#include "Sources/Features/Saves/SavesBindings.h"
#include "Sources/Features/Saves/Services/DevicePrefsDeviceStorageService.h"

#include <memory>

namespace Ostrel {

void LocalSavesInstaller::InstallBindings(engine::DiContainer& container) {
    // The factory lambda can run after this method has returned, so it captures the store itself
    // rather than the installer's `this`; the store must outlive the service built on it.
    engine::DeviceKeyValueStore& store = _store;
    container.Bind<IStorageService, IDeviceStorageService>()
        .FromMethod([&store](engine::InjectContext&) {
            return std::make_shared<DevicePrefsDeviceStorageService>(store);
        })
        .AsSingle()
        .NonLazy();
    SavesBindings::BindStorageInitializer(container, false);
    SavesBindings::BindFileStorageProvider(container, store, SaveConsts::LocalStorageProviderId, {});
    SavesBindings::BindSavesConsoleCommands(container);
    container.Bind<IStorageUserProvider>().To<DummyStorageUserProvider>().AsSingle().NonLazy();
}

} // namespace Ostrel
