/*
 * Runs the crew's actions each frame. UnitBehaviourSystem::Execute asks UnitCombat whether the
 * game is ready, walks a copy of the living units and hands those with complete combat data to the
 * subclass's Act. Each Act picks its units by configuration, checks a cooldown, then acts and
 * stamps the time on the unit. Shots become attack request entities made by UnitCombat, while the
 * Cook heals the captain directly.
 */
#include "Sources/Features/Units/Systems/UnitAttackSystems.h"

#include "Engine/Di/DiContainer.h"
#include "Sources/Features/Combat/CombatUtils.h"
#include "Sources/Features/Timer/Services/TimerService.h"
#include "Sources/Features/Units/UnitTypes.h"

#include <string>

namespace Ostrel {

namespace {

// Gives null when the unit's specialization is of another type, which is how each behaviour skips
// units that are not its own.
template <typename T>
const T* SpecializationOf(GameEntity& unit) {
    if (!unit.hasSpecialization())
        return nullptr;
    return dynamic_cast<const T*>(unit.specialization().config.get());
}

// A unit is spawned without its combat values; they arrive in the same frame, before any behaviour.
bool CanAct(GameEntity& unit) {
    return unit.isEnabled() && !unit.isDead() && unit.hasUnit() && unit.unit().config &&
           unit.hasAttackPower() && unit.hasAttackSpeed() && unit.hasSpecialization();
}

} // namespace

void UnitBehaviourSystem::Execute() {
    // Ready also refreshes the ship and captain pointers that Act relies on, so it has to come
    // before the walk.
    if (!_combat.Ready())
        return;
    for (GameEntity* unit : _combat.LivingUnits())
        if (CanAct(*unit))
            Act(*unit);
}

void UnitAttackSystem::Act(GameEntity& unit) {
    if (!unit.unit().config->defaultAttackLogic || !_combat.CooldownPassed(unit))
        return;
    GameEntity* target = _combat.GetTargetEnemy(unit);
    if (target == nullptr)
        return;
    _combat.Shoot(unit, *target, {});
    // Stamped only after a shot, so a unit without a target stays ready and fires as soon as one
    // comes into range.
    unit.ReplaceLastAttackTimestamp(_combat.Now());
}

void SharpshooterSystem::Inject(engine::InjectContext& context) {
    UnitBehaviourSystem::Inject(context);
    Init(context.Resolve<TimerService>());
}

void SharpshooterSystem::Act(GameEntity& unit) {
    const SharpshooterConfig* sharpshooter = SpecializationOf<SharpshooterConfig>(unit);
    // The target is only checked for here, so no burst starts without one; each bullet looks up
    // its own later.
    if (sharpshooter == nullptr || !_combat.CooldownPassed(unit) || _combat.GetTargetEnemy(unit) == nullptr)
        return;
    GameEntity* self = &unit;
    const int creation = unit.creationIndex();
    // Three bullets with a delay of 0.1 get timers of 0, 0.1 and 0.2. The callbacks hold this
    // system and the unit by pointer, so the system must outlive them, and the creation index
    // tells whether the unit is still the same.
    for (int i = 0; i < sharpshooter->seriesBulletCount; ++i)
        _timers->SetTimer(sharpshooter->delayBetweenBullets * static_cast<float>(i),
                          [this, self, creation] { FireBullet(*self, creation); });
    // The cooldown runs from the start of the burst, not from its last bullet.
    unit.ReplaceLastAttackTimestamp(_combat.Now());
}

void SharpshooterSystem::FireBullet(GameEntity& unit, int creationIndex) {
    // Entities are pooled: the same slot may hold another unit by now.
    if (!unit.isEnabled() || unit.creationIndex() != creationIndex || unit.isDead() || !CanAct(unit))
        return;
    // Timers fire apart from Execute, so the game state, ship and captain are checked and
    // refreshed again.
    if (!_combat.Ready())
        return;
    if (GameEntity* target = _combat.GetTargetEnemy(unit))
        _combat.Shoot(unit, *target, {});
}

void CookSystem::Act(GameEntity& unit) {
    const CookConfig* cook = SpecializationOf<CookConfig>(unit);
    if (cook == nullptr)
        return;
    if (!unit.hasLastHealTimestamp()) {
        unit.AddLastHealTimestamp(_combat.Now());
        return;
    }
    // The Bard's bonus speeds shots only; the species' speed perk shortens heals too.
    if (_combat.Now() <
        unit.lastHealTimestamp().value + cook->delayBetweenHeals / _combat.SpeedMultiplier(unit))
        return;
    // Ready has already made sure that the captain is not null.
    CombatUtils::Heal(*_combat.captain(), cook->healAmount);
    unit.ReplaceLastHealTimestamp(_combat.Now());
}

void BomberSystem::Act(GameEntity& unit) {
    const BomberConfig* bomber = SpecializationOf<BomberConfig>(unit);
    if (bomber == nullptr || !_combat.CooldownPassed(unit))
        return;
    GameEntity* target = _combat.GetTargetEnemy(unit);
    if (target == nullptr)
        return;
    GameEntity* request = _combat.Shoot(unit, *target, bomber->hitParticle);
    // The radius goes onto the request entity that Shoot returned, so the area travels with that
    // one shot.
    request->AddAOEAttack(bomber->areaRadius);
    unit.ReplaceLastAttackTimestamp(_combat.Now());
}

} // namespace Ostrel
