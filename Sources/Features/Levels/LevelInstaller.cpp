/*
 * Tells the container how to build LevelService and LevelConsoleCommands, with their dependencies
 * resolved from that same container when the factory methods run.
 */
#include "Sources/Features/Levels/LevelInstaller.h"

#include "Engine/Console/Console.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Scene/SceneManager.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/ContextManagement/Services/ContextService.h"
#include "Sources/Features/GameState/Services/GameStateService.h"
#include "Sources/Features/Levels/Console/LevelConsoleCommands.h"
#include "Sources/Features/Levels/Services/LevelService.h"
#include "Sources/Features/Saves/Services/IStorageService.h"

#include <memory>

namespace Ostrel {

void LevelInstaller::InstallBindings(engine::DiContainer& container) {
    container.Bind<LevelService>()
        .FromMethod([](engine::InjectContext& context) {
            // Dependencies is filled by position, so this order must match its fields. ResolveAll
            // passes the pre-load and post-load operations as collections.
            return std::make_shared<LevelService>(LevelService::Dependencies{
                context.Resolve<Contexts>(), context.Resolve<ZoneListRegistryConfig>(),
                context.Resolve<IStorageService>(), context.Resolve<ContextService>(),
                context.Resolve<engine::Runtime>(), context.Resolve<engine::SceneManager>(),
                context.ResolveAll<IPreLevelLoadOperation>(), context.ResolveAll<IPostLevelLoadOperation>()});
        })
        .AsSingle()
        .NonLazy();
    // The console commands are registered in the constructor, so NonLazy matters here: they exist
    // without anything having to ask for this object. AsSingle on both bindings makes the commands
    // act on the same LevelService that other users resolve.
    container.Bind<LevelConsoleCommands>()
        .FromMethod([](engine::InjectContext& context) {
            return std::make_shared<LevelConsoleCommands>(
                context.Resolve<LevelService>(), context.Resolve<GameStateService>(),
                context.Resolve<Contexts>(), context.Resolve<engine::Console>());
        })
        .AsSingle()
        .NonLazy();
}

} // namespace Ostrel
