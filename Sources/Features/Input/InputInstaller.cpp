/*
 * Binds one shared set of input actions, built on the engine's input by a factory.
 */
#include "Sources/Features/Input/InputInstaller.h"

#include "Engine/Di/DiContainer.h"
#include "Engine/Input/Input.h"
#include "Input/PlayerInputActions.h"

#include <memory>

namespace Ostrel {

void InputInstaller::InstallBindings(engine::DiContainer& container) {
    container.Bind<PlayerInputActions>()
        .FromMethod([](engine::InjectContext& context) {
            // Input must be resolvable by the time this runs; enabling comes before anyone
            // receives the actions.
            auto actions = std::make_shared<PlayerInputActions>(context.Resolve<engine::Input>());
            actions->Enable();
            return actions;
        })
        .AsSingle()
        .NonLazy();
}

} // namespace Ostrel
