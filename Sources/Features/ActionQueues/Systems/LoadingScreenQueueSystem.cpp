/*
 * Raises the completed flag in the meta context each time LoadingScreenVisible is added, without
 * looking at any queue and without clearing the flag afterwards.
 */
#include "Sources/Features/ActionQueues/Systems/LoadingScreenQueueSystem.h"

#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Generated/Meta/MetaMatcher.h"

namespace Ostrel {

LoadingScreenQueueSystem::LoadingScreenQueueSystem(Contexts& contexts)
    : ReactiveSystem(contexts.meta())
    , _contexts(contexts) {}

std::unique_ptr<ecs::Collector<MetaEntity>>
LoadingScreenQueueSystem::GetTrigger(ecs::Context<MetaEntity>& context) {
    return context.CreateCollector(MetaMatcher::LoadingScreenVisible(), ecs::GroupEvent::Added);
}

void LoadingScreenQueueSystem::Execute(const std::vector<MetaEntity*>& /*entities*/) {
    MetaContext& meta = _contexts.meta();
    // A flag still raised from before is left as it is.
    if (!meta.isLoadingScreenQueuedActionsCompleted())
        meta.isLoadingScreenQueuedActionsCompleted(true);
}

} // namespace Ostrel
