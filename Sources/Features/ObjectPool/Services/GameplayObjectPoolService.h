#pragma once

#include "Engine/Core/Connection.h"
#include "Sources/Features/ObjectPool/Services/ObjectPoolService.h"

namespace engine::tween {
class TweenManager;
}

namespace Ostrel {

class ContextService;

// The pool of objects that belong to a level. A spawned object's entity is
// flagged Poolable, so the end-of-step sweep returns it here instead of destroying it.
// Idle objects wait at the top level of the registered pool scene (else the active scene).
// A returned object stops every tween that targets its transform, so a
// projectile or harpoon taken back mid-flight does not fly on while it waits.
// Just before the game context resets between levels every object still out
// comes back, and the records of those unloaded with the level scene (units
// in their slots, hit effects riding enemies, hooked harpoons) are dropped.
class GameplayObjectPoolService final : public ObjectPoolService {
public:
    using ObjectPoolService::ObjectPoolService;

    void SetTweens(engine::tween::TweenManager* tweens) { _tweens = tweens; }
    void Init(ContextService& contextService);

protected:
    void OnSpawn(engine::GameObject& instance) override;
    void OnDespawn(engine::GameObject& instance) override;
    engine::Transform* GetDefaultParent() override { return nullptr; }
    engine::SceneId GetPoolDefaultScene() override;

private:
    engine::tween::TweenManager* _tweens = nullptr;
    engine::ScopedConnection _resetConnection;
};

} // namespace Ostrel
