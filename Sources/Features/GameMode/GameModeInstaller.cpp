/*
 * Tells the container how to build the game-mode service and its console commands. Each factory
 * resolves its constructor arguments when it runs, not when it is bound, which lets the commands
 * be bound ahead of the service they need.
 */
#include "Sources/Features/GameMode/GameModeInstaller.h"

#include "Engine/Console/Console.h"
#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/GameMode/Services/GameModeConsoleCommands.h"
#include "Sources/Features/GameMode/Services/GameModeService.h"

#include <memory>

namespace Ostrel {

void GameModeInstaller::InstallBindings(engine::DiContainer& container) {
    // NonLazy matters here: the console command is registered by the constructor, so the object
    // must be built even if nothing resolves it.
    container.Bind<GameModeConsoleCommands>()
        .FromMethod([](engine::InjectContext& context) {
            return std::make_shared<GameModeConsoleCommands>(context.Resolve<Contexts>(),
                                                             context.Resolve<GameModeService>(),
                                                             context.Resolve<engine::Console>());
        })
        .AsSingle()
        .NonLazy();
    container.Bind<GameModeService>()
        .FromMethod([](engine::InjectContext& context) {
            return std::make_shared<GameModeService>(context.Resolve<Contexts>());
        })
        .AsSingle()
        .NonLazy();
}

} // namespace Ostrel
