#include "Sources/Features/ObjectPool/Services/GameplayObjectPoolService.h"

#include "Engine/Core/Runtime.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Generated/ContextsExtensions.h"

namespace Ostrel {

void GameplayObjectPoolService::OnSpawn(engine::GameObject& instance) {
    if (GameEntity* entity = ContextsExtensions::GetEntityWithSceneObject(
            _contexts.game(), engine::Ref<engine::GameObject>(&instance)))
        entity->isPoolable(true);
}

engine::SceneId GameplayObjectPoolService::GetPoolDefaultScene() {
    if (_contexts.meta().hasGameplayObjectPoolRoot())
        return _contexts.meta().gameplayObjectPoolRoot().scene;
    return _runtime.activeScene();
}

} // namespace Ostrel
