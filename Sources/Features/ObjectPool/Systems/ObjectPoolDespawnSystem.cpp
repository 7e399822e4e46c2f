/*
 * At cleanup, hands the objects of destroyed poolable entities back to the gameplay pool, and does
 * nothing when no pool was resolved or set.
 */
#include "Sources/Features/ObjectPool/Systems/ObjectPoolDespawnSystem.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/ObjectPool/Services/GameplayObjectPoolService.h"
#include "Sources/Generated/Game/GameMatcher.h"

namespace Ostrel {

ObjectPoolDespawnSystem::ObjectPoolDespawnSystem(Contexts& contexts)
    : _group(
          contexts.game().GetGroup(GameMatcher::AllOf({GameMatcher::Destroyed(), GameMatcher::Poolable()}))) {
}

void ObjectPoolDespawnSystem::Inject(engine::InjectContext& context) {
    if (auto* pool = context.TryResolve<GameplayObjectPoolService>())
        Init(*pool);
}

void ObjectPoolDespawnSystem::Cleanup() {
    if (_objectPoolService == nullptr)
        return;
    _buffer.clear();
    // Works on a copy of the group, because returning an object runs callbacks that may change
    // which entities belong to it.
    _group.GetEntities(_buffer);
    for (GameEntity* entity : _buffer) {
        // An earlier return of this pass may have ended this entity already.
        if (!entity->isEnabled() || !entity->hasSceneObject())
            continue;
        if (engine::GameObject* instance = entity->sceneObject().instance.Get())
            _objectPoolService->Despawn(*instance);
    }
    // Emptied so that no entity pointers are kept until the next pass; the vector's capacity stays
    // for reuse.
    _buffer.clear();
}

} // namespace Ostrel
