#include "Sources/Features/Ui/Loading/Services/LoadingService.h"

#include "Sources/Core/Ecs/Contexts.h"

#include <utility>

namespace Ostrel {

UiEntity* LoadingService::AddLoadingTask(std::shared_ptr<engine::Task<>> task) {
    UiEntity* entity = _contexts.ui().CreateEntity();
    entity->AddLoadingTask(std::move(task));
    return entity;
}

} // namespace Ostrel
