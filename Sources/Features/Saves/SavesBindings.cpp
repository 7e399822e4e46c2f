/*
 * Registers the save system's objects with the container as factories: storage providers under an
 * id, the pre-boot fetch and the console commands. Each factory resolves what it needs when it
 * runs, not when the binding is made, so the storage service and the runtime may be bound after
 * these calls if they are there before the first object is built.
 */
#include "Sources/Features/Saves/SavesBindings.h"

#include "Engine/Console/Console.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Storage/DeviceKeyValueStore.h"
#include "Sources/Features/Saves/Console/SavesConsoleCommands.h"
#include "Sources/Features/Saves/Providers/FileStorageProvider.h"
#include "Sources/Features/Saves/Services/IStorageService.h"
#include "Sources/Features/Saves/StorageInitializer.h"

namespace Ostrel::SavesBindings {

std::shared_ptr<FileStorageProvider> MakeFileStorageProvider(engine::DeviceKeyValueStore& store,
                                                             engine::InjectContext& context,
                                                             std::optional<std::string> subfolder) {
    engine::Runtime& runtime = context.Resolve<engine::Runtime>();
    return std::make_shared<FileStorageProvider>(
        FileStorageProvider::Options{store.FileSystem(), store.DataFolder(), std::move(subfolder),
                                     store.SyncsToDisk()},
        runtime.random(), runtime.log());
}

void BindFileStorageProvider(engine::DiContainer& container, engine::DeviceKeyValueStore& store,
                             const char* id, std::optional<std::string> subfolder) {
    // The store is captured by reference and must outlive the factory. The subfolder is moved into
    // the closure, since this function's argument is gone by the time the factory runs.
    container.Bind<IStorageProvider>()
        .WithId(id)
        .FromMethod([&store, subfolder = std::move(subfolder)](engine::InjectContext& context) {
            // The closure is const, so this passes a copy of the subfolder and a further run would
            // see the same value.
            return MakeFileStorageProvider(store, context, subfolder);
        })
        .AsCached()
        .NonLazy();
}

void BindStorageInitializer(engine::DiContainer& container, bool nonLazy) {
    auto binding = container.Bind<IPreBootOperation>();
    binding
        .FromMethod([](engine::InjectContext& context) {
            return std::make_shared<StorageInitializer>(context.Resolve<IStorageService>(),
                                                        context.Resolve<engine::Runtime>().log());
        })
        .AsSingle();
    // Early creation is the caller's choice here, while the other two bindings ask for it
    // themselves.
    if (nonLazy) {
        binding.NonLazy();
    }
}

void BindSavesConsoleCommands(engine::DiContainer& container) {
    container.Bind<SavesConsoleCommands>()
        .FromMethod([](engine::InjectContext& context) {
            return std::make_shared<SavesConsoleCommands>(context.Resolve<IStorageService>(),
                                                          context.Resolve<engine::Console>());
        })
        .AsSingle()
        .NonLazy();
}

} // namespace Ostrel::SavesBindings
