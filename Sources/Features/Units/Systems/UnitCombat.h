// What every crew behaviour shares: the clock, the ship and captain, the
// cooldown, the damage of one shot, the target rule and the shot itself.
#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/Group.h"
#include "Sources/Generated/Game/GameEntity.h"

#include <string>
#include <string_view>
#include <vector>

class Contexts;

namespace engine {
class Log;
class SceneManager;
} // namespace engine

namespace Ostrel {

class FrameTimer;
class PerksService;
class UnitsConfig;
class UnitsService;

class UnitCombat {
public:
    static constexpr std::string_view kLogSource = "UnitCombat";

    explicit UnitCombat(Contexts& contexts);
    // Without templates (a test's world) shots fly no projectile.
    void Init(const UnitsConfig& config, const UnitsService& units, const PerksService& perks,
              const FrameTimer& timer, engine::SceneManager* templates, engine::Log& log) {
        _config = &config;
        _units = &units;
        _perks = &perks;
        _timer = &timer;
        _templates = templates;
        _log = &log;
    }
    void Inject(engine::InjectContext& context);

    // True during Gameplay with both the ship and the captain there. A Gameplay
    // without them is a broken level: said once (by the one behaviour that
    // reports it, as all of them stand still together), then nothing acts.
    bool Ready();
    void ReportMissingShipOrCaptain(bool report) { _reportsMissing = report; }
    float Now() const;
    // The species' speed multiplier of the unit (at least 1).
    float SpeedMultiplier(GameEntity& unit) const;
    bool CooldownPassed(GameEntity& unit) const;
    // ceil(species damage multiplier x attack power), in single precision as the data holds it.
    int Damage(GameEntity& unit) const;
    // The focused enemy in range, else the remembered one while it stays valid,
    // else the nearest living enemy in range (remembered from then on); null when none.
    GameEntity* GetTargetEnemy(GameEntity& unit);
    // A new attack request from the unit at the target.
    GameEntity* Shoot(GameEntity& unit, GameEntity& target, const std::string& hitParticle);

    // The living units, copied so that a behaviour may change them while it walks.
    const std::vector<GameEntity*>& LivingUnits();
    GameEntity* ship() const { return _ship; }
    GameEntity* captain() const { return _captain; }

private:
    bool InShipRange(GameEntity& enemy) const;
    bool Targetable(GameEntity* enemy) const;

    Contexts& _contexts;
    const UnitsConfig* _config = nullptr;
    const UnitsService* _units = nullptr;
    const PerksService* _perks = nullptr;
    const FrameTimer* _timer = nullptr;
    engine::SceneManager* _templates = nullptr;
    engine::Log* _log = nullptr;
    ecs::Group<GameEntity>& _livingUnits;
    ecs::Group<GameEntity>& _livingEnemies;
    std::vector<GameEntity*> _unitBuffer;
    std::vector<GameEntity*> _enemyBuffer;
    GameEntity* _ship = nullptr;
    GameEntity* _captain = nullptr;
    bool _reportsMissing = false;
    bool _warnedWithoutShipOrCaptain = false;
};

// Damage of one shot: ceil(multiplier x power) computed in float.
int UnitShotDamage(float multiplier, int power);

} // namespace Ostrel
