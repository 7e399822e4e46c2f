/*
 * Tells the container how to build the game-state service from the ECS contexts and the runtime's
 * clock.
 */
#include "Sources/Features/GameState/GameStateInstaller.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/GameState/Services/GameStateService.h"

#include <memory>

namespace Ostrel {

void GameStateInstaller::InstallBindings(engine::DiContainer& container) {
    // There is no NonLazy here, as the constructor only stores references and nothing depends on
    // it running early.
    container.Bind<GameStateService>()
        .FromMethod([](engine::InjectContext& context) {
            return std::make_shared<GameStateService>(context.Resolve<Contexts>(),
                                                      context.Resolve<engine::Runtime>().time());
        })
        .AsSingle();
}

} // namespace Ostrel
