/*
 * Registers the two currency stores and the console commands as single instances, each built by a
 * factory that resolves its dependencies from the container.
 */
#include "Sources/Features/Resources/ResourcesInstaller.h"

#include "Engine/Console/Console.h"
#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Resources/Console/ResourcesConsoleCommands.h"
#include "Sources/Features/Resources/Services/PersistentResourcesService.h"

#include <memory>

namespace Ostrel {

void ResourcesInstaller::InstallBindings(engine::DiContainer& container) {
    // AsSingle matters here, since the console commands resolve this same store and must change
    // the balances the rest of the game reads.
    container.Bind<PersistentResourcesService>()
        .FromMethod([](engine::InjectContext& context) {
            return std::make_shared<PersistentResourcesService>(context.Resolve<Contexts>());
        })
        .AsSingle()
        .NonLazy();
    container.Bind<RoundResourcesService>()
        .FromMethod([](engine::InjectContext& context) {
            return std::make_shared<RoundResourcesService>(context.Resolve<Contexts>());
        })
        .AsSingle()
        .NonLazy();
    // NonLazy is what makes the commands available: they register in their constructor, and
    // nothing else in this installer asks for the object.
    container.Bind<ResourcesConsoleCommands>()
        .FromMethod([](engine::InjectContext& context) {
            return std::make_shared<ResourcesConsoleCommands>(context.Resolve<PersistentResourcesService>(),
                                                              context.Resolve<engine::Console>());
        })
        .AsSingle()
        .NonLazy();
}

} // namespace Ostrel
