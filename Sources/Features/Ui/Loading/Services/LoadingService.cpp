/*
 * Turns a piece of asynchronous work into an entity of the UI context that carries its task.
 */
#include "Sources/Features/Ui/Loading/Services/LoadingService.h"

#include "Sources/Core/Ecs/Contexts.h"

namespace Ostrel {

// Each call makes a new entity, even for a task already registered. LoadingTaskCheckSystem
// destroys it once the task is no longer pending, so callers must not keep the pointer past that.
UiEntity* LoadingService::AddLoadingTask(const std::shared_ptr<engine::Task<>>& task) {
    UiEntity* entity = _contexts.ui().CreateEntity();
    entity->AddLoadingTask(task);
    return entity;
}

} // namespace Ostrel
