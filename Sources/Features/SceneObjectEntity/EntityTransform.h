// The scene transform behind a game entity, for systems that place things
// relative to it.
#pragma once

#include "Engine/Core/Transform.h"
#include "Sources/Generated/Game/GameEntity.h"

namespace Ostrel {

// Null for no entity, an entity without a transform or one whose object is gone.
inline engine::Transform* TransformOf(GameEntity* entity) {
    return entity != nullptr && entity->hasTransform() ? entity->transform().instance.Get() : nullptr;
}

inline const engine::Transform* TransformOf(const GameEntity* entity) {
    return entity != nullptr && entity->hasTransform() ? entity->transform().instance.Get() : nullptr;
}

} // namespace Ostrel
