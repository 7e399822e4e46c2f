/*
 * Binds ShipService as a single that is created eagerly; its factory resolves Contexts, which
 * therefore has to be bound before the container creates it.
 */
#include "Sources/Features/Ship/ShipInstaller.h"

#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Ship/Services/ShipService.h"

#include <memory>

namespace Ostrel {

void ShipInstaller::InstallBindings(engine::DiContainer& container) {
    container.Bind<ShipService>()
        .FromMethod([](engine::InjectContext& context) {
            return std::make_shared<ShipService>(context.Resolve<Contexts>());
        })
        .AsSingle()
        .NonLazy();
}

} // namespace Ostrel
