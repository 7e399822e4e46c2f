#pragma once

#include <memory>
#include <optional>
#include <string>

namespace engine {
class DeviceKeyValueStore;
class DiContainer;
class InjectContext;
} // namespace engine

namespace Ostrel {

class FileStorageProvider;

// The bindings the save installers share.
namespace SavesBindings {

// A save-file provider on the store's file system and data folder (or a
// subfolder of it), with the engine's random source and log.
std::shared_ptr<FileStorageProvider> MakeFileStorageProvider(engine::DeviceKeyValueStore& store,
                                                             engine::InjectContext& context,
                                                             std::optional<std::string> subfolder);

// `IStorageProvider` by `id`: a cached save-file provider made when the container starts.
void BindFileStorageProvider(engine::DiContainer& container, engine::DeviceKeyValueStore& store,
                             const char* id, std::optional<std::string> subfolder);
// `IPreBootOperation`: the fetch of the bound `IStorageService`, one instance.
void BindStorageInitializer(engine::DiContainer& container, bool nonLazy);
// `SavesConsoleCommands` over the bound `IStorageService`, made when the container starts.
void BindSavesConsoleCommands(engine::DiContainer& container);

} // namespace SavesBindings
} // namespace Ostrel
