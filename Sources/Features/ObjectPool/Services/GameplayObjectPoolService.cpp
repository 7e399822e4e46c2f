/*
 * Ties the shared pooling to the life of a level, marking entities on spawn, stopping tweens on
 * return and taking objects back when the game context is about to reset.
 */
#include "Sources/Features/ObjectPool/Services/GameplayObjectPoolService.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/TweenManager.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/ContextManagement/Services/ContextService.h"
#include "Sources/Generated/ContextsExtensions.h"

namespace Ostrel {

void GameplayObjectPoolService::OnSpawn(engine::GameObject& instance) {
    if (GameEntity* entity = ContextsExtensions::GetEntityWithSceneObject(
            _contexts.game(), engine::Ref<engine::GameObject>(&instance)))
        entity->isPoolable(true);
}

void GameplayObjectPoolService::OnDespawn(engine::GameObject& instance) {
    if (_tweens != nullptr)
        _tweens->Kill(&instance.transform());
}

void GameplayObjectPoolService::Init(ContextService& contextService) {
    // The signal passes whichever context is resetting, so the callback compares addresses and
    // ignores all but the game context.
    _resetConnection = contextService.onBeforeContextReset.Connect([this](ecs::ContextBase& context) {
        if (&context != static_cast<ecs::ContextBase*>(&_contexts.game()))
            return;
        // Returning comes first and puts live objects back in their queues; the sweep then drops
        // the records of destroyed ones, idle ones included.
        DespawnAll();
        DropDestroyed();
    });
}

engine::SceneId GameplayObjectPoolService::GetPoolDefaultScene() {
    if (_contexts.meta().hasGameplayObjectPoolRoot())
        return _contexts.meta().gameplayObjectPoolRoot().scene;
    return _runtime.activeScene();
}

} // namespace Ostrel
