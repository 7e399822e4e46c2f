#pragma once

#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Destroy/Systems/CleanupGroupSystem.h"
#include "Sources/Generated/Game/GameMatcher.h"

namespace Ostrel {

// Destroys every game entity flagged Destroyed. An entity bound to a scene
// object is left alone: the object is destroyed instead, and its bridge destroys
// the entity once the engine removes the object. Repeated requests for an object
// already awaiting destruction do nothing more.
class DestroyedGameEntitiesCleanupSystem final : public CleanupGroupSystem<GameEntity> {
public:
    explicit DestroyedGameEntitiesCleanupSystem(Contexts& contexts)
        : CleanupGroupSystem(contexts.game().GetGroup(GameMatcher::Destroyed())) {}

protected:
    void Destroy(GameEntity& entity) override;
};

} // namespace Ostrel
