/*
 * Registers one shared SimpleUpgradesService, built by a factory that resolves its three
 * dependencies from the injection context.
 */
#include "Sources/Features/Upgrades/SimpleUpgradesInstaller.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Upgrades/Services/SimpleUpgradesService.h"

#include <memory>

namespace Ostrel {

void SimpleUpgradesInstaller::InstallBindings(engine::DiContainer& container) {
    container.Bind<SimpleUpgradesService>()
        .FromMethod([](engine::InjectContext& context) {
            // The service keeps references to the contexts, the config and the log, so these must
            // outlive it.
            return std::make_shared<SimpleUpgradesService>(context.Resolve<Contexts>(),
                                                           context.Resolve<SimpleUpgradesConfig>(),
                                                           context.Resolve<engine::Runtime>().log());
        })
        .AsSingle()
        .NonLazy();
}

} // namespace Ostrel
