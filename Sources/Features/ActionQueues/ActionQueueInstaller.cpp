/*
 * Binds the action queue service as a single shared instance; its factory resolves Contexts, which
 * must be bound by the time the factory runs.
 */
#include "Sources/Features/ActionQueues/ActionQueueInstaller.h"

#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/ActionQueues/Services/ActionQueueService.h"

#include <memory>

namespace Ostrel {

void ActionQueueInstaller::InstallBindings(engine::DiContainer& container) {
    container.Bind<ActionQueueService>()
        .FromMethod([](engine::InjectContext& context) {
            return std::make_shared<ActionQueueService>(context.Resolve<Contexts>());
        })
        .AsSingle();
}

} // namespace Ostrel
