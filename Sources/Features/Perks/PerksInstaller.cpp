/*
 * Tells the container how to build PerksService: the factory resolves Contexts and passes it to
 * the constructor, and AsSingle makes users of the binding share one instance.
 */
#include "Sources/Features/Perks/PerksInstaller.h"

#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Perks/Services/PerksService.h"

#include <memory>

namespace Ostrel {

void PerksInstaller::InstallBindings(engine::DiContainer& container) {
    container.Bind<PerksService>()
        .FromMethod([](engine::InjectContext& context) {
            return std::make_shared<PerksService>(context.Resolve<Contexts>());
        })
        .AsSingle();
}

} // namespace Ostrel
