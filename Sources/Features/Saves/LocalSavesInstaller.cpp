#include "Sources/Features/Saves/LocalSavesInstaller.h"

#include "Engine/Console/Console.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Sources/Features/Saves/Console/SavesConsoleCommands.h"
#include "Sources/Features/Saves/Services/DevicePrefsDeviceStorageService.h"
#include "Sources/Features/Saves/StorageInitializer.h"

#include <memory>

namespace Ostrel {

void LocalSavesInstaller::InstallBindings(engine::DiContainer& container) {
    engine::DeviceKeyValueStore& store = _store;
    container.Bind<IStorageService, IDeviceStorageService>()
        .FromMethod([&store](engine::InjectContext&) {
            return std::make_shared<DevicePrefsDeviceStorageService>(store);
        })
        .AsSingle()
        .NonLazy();
    container.Bind<IPreBootOperation>()
        .FromMethod([](engine::InjectContext& context) {
            return std::make_shared<StorageInitializer>(context.Resolve<IStorageService>(),
                                                        context.Resolve<engine::Runtime>().log());
        })
        .AsSingle();
    container.Bind<SavesConsoleCommands>()
        .FromMethod([](engine::InjectContext& context) {
            return std::make_shared<SavesConsoleCommands>(context.Resolve<IStorageService>(),
                                                          context.Resolve<engine::Console>());
        })
        .AsSingle()
        .NonLazy();
}

} // namespace Ostrel
