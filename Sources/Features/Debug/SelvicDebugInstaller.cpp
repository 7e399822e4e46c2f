/*
 * Registers a factory that builds the command object from the container's device store and
 * console.
 */
#include "Sources/Features/Debug/SelvicDebugInstaller.h"

#include "Engine/Di/DiContainer.h"
#include "Engine/Storage/DeviceKeyValueStore.h"
#include "Sources/Features/Debug/SelvicDebugConsoleCommands.h"

#include <memory>

namespace Ostrel {

void SelvicDebugInstaller::InstallBindings(engine::DiContainer& container) {
    // Single, because a second object would register the same command names again; non-lazy,
    // because construction itself does the work.
    container.Bind<SelvicDebugConsoleCommands>()
        .FromMethod([](engine::InjectContext& context) {
            return std::make_shared<SelvicDebugConsoleCommands>(
                context.Resolve<engine::DeviceKeyValueStore>(), context.Resolve<engine::Console>());
        })
        .AsSingle()
        .NonLazy();
}

} // namespace Ostrel
