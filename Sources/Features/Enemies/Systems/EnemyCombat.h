// What every enemy behaviour shares: the clock, the ship and captain, the
// cooldown and range tests and the shot at the captain.
#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/Group.h"
#include "Engine/Ecs/Systems.h"
#include "Sources/Generated/Game/GameEntity.h"

#include <string>
#include <vector>

class Contexts;

namespace engine {
class SceneManager;
}

namespace Ostrel {

class EnemiesConfig;
class EnemyConfig;
class FrameTimer;

class EnemyCombat {
public:
    explicit EnemyCombat(Contexts& contexts);
    // Without templates (a test's world) shots fly no projectile.
    void Init(const EnemiesConfig& config, const FrameTimer& timer, engine::SceneManager* templates) {
        _config = &config;
        _timer = &timer;
        _templates = templates;
    }
    void Inject(engine::InjectContext& context);

    // True during Gameplay with both the ship and the captain there; nothing to attack otherwise.
    bool Ready();
    float Now() const;
    bool CooldownPassed(GameEntity& enemy, float attackSpeed) const;
    bool InRange(GameEntity& enemy) const;
    // A new attack request from the enemy at the captain (or the given target id).
    GameEntity* Shoot(GameEntity& enemy, const std::string& hitParticle, int targetId = -1);
    // The living enemies, copied so that a behaviour may change them while it walks.
    const std::vector<GameEntity*>& LivingEnemies();

    GameEntity* ship() const { return _ship; }
    GameEntity* captain() const { return _captain; }
    const EnemiesConfig& config() const { return *_config; }
    engine::SceneManager* templates() const { return _templates; }

private:
    Contexts& _contexts;
    const EnemiesConfig* _config = nullptr;
    const FrameTimer* _timer = nullptr;
    engine::SceneManager* _templates = nullptr;
    ecs::Group<GameEntity>& _living;
    std::vector<GameEntity*> _buffer;
    GameEntity* _ship = nullptr;
    GameEntity* _captain = nullptr;
};

// The config of an enemy's kind, when its specialization is of class T.
template <typename T>
const T* SpecializationOf(GameEntity& enemy);

} // namespace Ostrel
