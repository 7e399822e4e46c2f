/*
 * Binds the saga map service to a factory that builds it from the contexts, the scene manager and
 * the runtime.
 */
#include "Sources/Features/SagaMap/SagaMapInstaller.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Scene/SceneManager.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/SagaMap/Services/SagaMapService.h"

#include <memory>

namespace Ostrel {

void SagaMapInstaller::InstallBindings(engine::DiContainer& container) {
    container.Bind<SagaMapService>()
        .FromMethod([](engine::InjectContext& context) {
            // The dependencies are resolved from the factory's own context, so InstallBindings
            // itself resolves nothing.
            return std::make_shared<SagaMapService>(context.Resolve<Contexts>(),
                                                    context.Resolve<engine::SceneManager>(),
                                                    context.Resolve<engine::Runtime>());
        })
        .AsSingle();
}

} // namespace Ostrel
