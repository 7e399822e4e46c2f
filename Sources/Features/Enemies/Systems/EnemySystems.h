// The enemies' per-frame behaviours, their reward and the harpoon's hit.
#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/ReactiveSystem.h"
#include "Engine/Ecs/Systems.h"
#include "Sources/Features/Enemies/Systems/EnemyCombat.h"
#include "Sources/Features/Physics/Systems/Abstract/TriggerReactiveSystem.h"

#include <memory>
#include <string_view>
#include <vector>

class Contexts;

namespace engine {
class Log;
namespace tween {
class TweenManager;
}
} // namespace engine

namespace Ostrel {

class GameplayObjectPoolService;
class PerksService;
class RoundResourcesService;
class TimerService;

// An enemy of a kind that shoots, with the ship in range and its cooldown
// passed, fires at the captain. Each behaviour picks its enemies by kind.
class EnemyBehaviourSystem : public ecs::IExecuteSystem, public engine::IInjectable {
public:
    explicit EnemyBehaviourSystem(Contexts& contexts)
        : _combat(contexts) {}
    void Inject(engine::InjectContext& context) override { _combat.Inject(context); }
    EnemyCombat& combat() { return _combat; }
    void Execute() override;

protected:
    virtual void Act(GameEntity& enemy) = 0;
    EnemyCombat _combat;
};

// The plain shot.
class EnemyAttackSystem final : public EnemyBehaviourSystem {
public:
    using EnemyBehaviourSystem::EnemyBehaviourSystem;

protected:
    void Act(GameEntity& enemy) override;
};

// Throws a harpoon at the ship; it hooks in on contact.
class HarpoonerSystem final : public EnemyBehaviourSystem {
public:
    static constexpr std::string_view kLogSource = "HarpoonerSystem";
    using EnemyBehaviourSystem::EnemyBehaviourSystem;
    void Inject(engine::InjectContext& context) override;
    void Init(GameplayObjectPoolService& pool, engine::tween::TweenManager& tweens, engine::Log& log) {
        _pool = &pool;
        _tweens = &tweens;
        _log = &log;
    }

protected:
    void Act(GameEntity& enemy) override;

private:
    GameplayObjectPoolService* _pool = nullptr;
    engine::tween::TweenManager* _tweens = nullptr;
    engine::Log* _log = nullptr;
};

// Arms once in range; after its delay it fires and dies, unless it died first.
class KamikadzeSystem final : public EnemyBehaviourSystem {
public:
    using EnemyBehaviourSystem::EnemyBehaviourSystem;
    void Inject(engine::InjectContext& context) override;
    void Init(TimerService& timers) { _timers = &timers; }

protected:
    void Act(GameEntity& enemy) override;

private:
    TimerService* _timers = nullptr;
};

// A shot that poisons its target after it lands.
class AlchemistSystem final : public EnemyBehaviourSystem {
public:
    using EnemyBehaviourSystem::EnemyBehaviourSystem;

protected:
    void Act(GameEntity& enemy) override;
};

// Shoots at its own faster rate at or below its health threshold.
class BerserkerSystem final : public EnemyBehaviourSystem {
public:
    using EnemyBehaviourSystem::EnemyBehaviourSystem;

protected:
    void Act(GameEntity& enemy) override;
};

// A dead enemy's reward (plus the enemy-gold perks) flies to the counter and
// reaches the run's store a second later.
class ClaimRewardFromEnemySystem final : public ecs::ReactiveSystem<GameEntity>, public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "ClaimRewardFromEnemySystem";

    explicit ClaimRewardFromEnemySystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    void Init(RoundResourcesService& resources, TimerService& timers, PerksService& perks, engine::Log& log) {
        _resources = &resources;
        _timers = &timers;
        _perks = &perks;
        _log = &log;
    }

protected:
    std::unique_ptr<ecs::Collector<GameEntity>> GetTrigger(ecs::Context<GameEntity>& context) override;
    bool Filter(GameEntity& entity) override { return entity.isDead() && entity.hasEnemy(); }
    void Execute(const std::vector<GameEntity*>& entities) override;

private:
    Contexts& _contexts;
    RoundResourcesService* _resources = nullptr;
    TimerService* _timers = nullptr;
    PerksService* _perks = nullptr;
    engine::Log* _log = nullptr;
    bool _warnedWithoutSpawner = false;
};

// A harpoon touching the ship hooks in: it rides with the ship and slows it
// until its time is up, then goes back to the pool.
class HarpoonHitSystem final : public TriggerReactiveSystem, public engine::IInjectable {
public:
    explicit HarpoonHitSystem(Contexts& contexts);
    using TriggerReactiveSystem::Execute;
    void Inject(engine::InjectContext& context) override;
    void Init(GameplayObjectPoolService& pool, TimerService& timers) {
        _pool = &pool;
        _timers = &timers;
    }

protected:
    bool FilterDetectorEntity(GameEntity& entity) override { return entity.isShip(); }
    bool FilterTriggerEntity(GameEntity& entity) override { return entity.hasHarpoon(); }
    void Execute(InputEntity& triggerDataEntity, GameEntity& detectorEntity,
                 GameEntity& triggerEntity) override;

private:
    GameplayObjectPoolService* _pool = nullptr;
    TimerService* _timers = nullptr;
};

} // namespace Ostrel
