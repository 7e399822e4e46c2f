#pragma once

#include "Sources/Features/Levels/Services/LevelLoadOperations.h"
#include "Sources/Features/ObjectPool/Services/ObjectPoolService.h"

namespace engine::tween {
class TweenManager;
}

namespace Ostrel {

// The pool of objects that belong to a level. A spawned object's entity is
// flagged Poolable, so the end-of-step sweep returns it here instead of destroying it.
// Idle objects wait at the top level of the registered pool scene (else the active scene).
// A returned object stops every tween that targets its transform, so a
// projectile or harpoon taken back mid-flight does not fly on while it waits.
class GameplayObjectPoolService final : public ObjectPoolService {
public:
    using ObjectPoolService::ObjectPoolService;

    void SetTweens(engine::tween::TweenManager* tweens) { _tweens = tweens; }

protected:
    void OnSpawn(engine::GameObject& instance) override;
    void OnDespawn(engine::GameObject& instance) override;
    engine::Transform* GetDefaultParent() override { return nullptr; }
    engine::SceneId GetPoolDefaultScene() override;

private:
    engine::tween::TweenManager* _tweens = nullptr;
};

// Before a level loads (a restart included) the level's pooled objects come
// back, among them the ones parented into the scene about to unload: units in
// their slots, hit effects riding enemies, harpoons hooked into the ship.
class ReturnGameplayObjectsOperation final : public IPreLevelLoadOperation {
public:
    explicit ReturnGameplayObjectsOperation(GameplayObjectPoolService& pool)
        : _pool(pool) {}
    engine::Task<> Invoke() override;

private:
    GameplayObjectPoolService& _pool;
};

} // namespace Ostrel
