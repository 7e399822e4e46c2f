/*
 * Registers the services for saves that are kept both locally and in a cloud. The bindings depend
 * on one another through the container: the storage service is built from two providers told apart
 * by id, a user provider and a conflict resolver. Their order here is free because the factories
 * look things up only when they run.
 */
#include "Sources/Features/Saves/CloudSavesInstaller.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Sources/Features/Saves/Data/SaveConsts.h"
#include "Sources/Features/Saves/Providers/DummyStorageUserProvider.h"
#include "Sources/Features/Saves/Providers/IStorageProvider.h"
#include "Sources/Features/Saves/SavesBindings.h"
#include "Sources/Features/Saves/Services/CloudStorageService.h"
#include "Sources/Features/Saves/Services/DevicePrefsDeviceStorageService.h"

#include <memory>

namespace Ostrel {

void CloudSavesInstaller::InstallBindings(engine::DiContainer& container) {
    // Gives the lambda further down a plain reference to capture, so it does not hold the
    // installer itself.
    engine::DeviceKeyValueStore& store = _store;
    if (_editorCloud) {
        SavesBindings::BindFileStorageProvider(container, store, SaveConsts::CloudStorageProviderId,
                                               std::string(kEditorCloudFolder));
        container.Bind<IStorageUserProvider>().To<DummyStorageUserProvider>().AsSingle().NonLazy();
    }
    // Copied so that the factory owns its stamp and does not depend on the installer's lifetime.
    const SaveStamp stamp = _stamp;
    // One single binding under two interfaces, so both resolve to the same service object.
    container.Bind<IStorageService, ICloudSaveProvider>()
        .FromMethod([stamp](engine::InjectContext& context) {
            return std::make_shared<CloudStorageService>(
                context.ResolveShared<IStorageProvider>(SaveConsts::CloudStorageProviderId),
                context.ResolveShared<IStorageProvider>(SaveConsts::LocalStorageProviderId),
                context.ResolveShared<IStorageUserProvider>(),
                context.ResolveShared<ICloudSaveConflictResolver>(), stamp,
                context.Resolve<engine::Runtime>().log());
        })
        .AsSingle()
        .NonLazy();
    SavesBindings::BindStorageInitializer(container, true);
    // No subfolder is named, while the editor cloud gets its own, which keeps the two sets of
    // files apart.
    SavesBindings::BindFileStorageProvider(container, store, SaveConsts::LocalStorageProviderId, {});
    container.Bind<ICloudSaveConflictResolver>().To<CloudSaveConflictResolver>().AsSingle().NonLazy();
    container.Bind<IDeviceStorageService>()
        .FromMethod([&store](engine::InjectContext&) {
            return std::make_shared<DevicePrefsDeviceStorageService>(store);
        })
        .AsSingle()
        .NonLazy();
    SavesBindings::BindSavesConsoleCommands(container);
}

} // namespace Ostrel
