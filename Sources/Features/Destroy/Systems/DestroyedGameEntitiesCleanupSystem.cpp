#include "Sources/Features/Destroy/Systems/DestroyedGameEntitiesCleanupSystem.h"

#include "Engine/Core/Runtime.h"

namespace Ostrel {

void DestroyedGameEntitiesCleanupSystem::Destroy(GameEntity& entity) {
    if (entity.hasSceneObject()) {
        if (engine::GameObject* object = entity.sceneObject().instance.Get()) {
            object->runtime().Destroy(*object);
            return;
        }
        // The object is already gone and can no longer take its entity with it.
    }
    entity.Destroy();
}

} // namespace Ostrel
