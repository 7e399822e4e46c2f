/*
 * Holds the rules that the crew's behaviours have in common. Ready comes first: it checks the game
 * state and caches the ship and captain, and the range checks then measure from that cached ship.
 * CooldownPassed and Damage combine a unit's own values with perk and service multipliers,
 * GetTargetEnemy settles whom to attack, and Shoot packs the result into an attack request entity.
 * The remembered target lives on the unit as an entity id, so it carries over between frames.
 */
#include "Sources/Features/Units/Systems/UnitCombat.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Scene/SceneManager.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/Combat/ProjectileAttack.h"
#include "Sources/Features/GameState/GameStateUtils.h"
#include "Sources/Features/Perks/Services/PerksService.h"
#include "Sources/Features/SceneObjectEntity/EntityTransform.h"
#include "Sources/Features/Units/Services/UnitsService.h"
#include "Sources/Generated/ContextsExtensions.h"
#include "Sources/Generated/Game/GameMatcher.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <limits>

namespace Ostrel {

namespace {

SpeciesType SpeciesOf(GameEntity& unit) {
    return unit.hasSpecies() ? unit.species().species : SpeciesType::None;
}

} // namespace

int UnitShotDamage(float multiplier, int power) {
    // Kept in float: widening a stored 1.1 to double makes 10 x 1.1 round up to 12.
    const float product = multiplier * static_cast<float>(power);
    // Rounding up turns a fraction into a full point: 1.25 x 5 = 6.25 gives 7.
    return static_cast<int>(std::ceil(product));
}

UnitCombat::UnitCombat(Contexts& contexts)
    : _contexts(contexts)
    , _livingUnits(
          contexts.game().GetGroup(GameMatcher::AllOf({GameMatcher::Unit()}).NoneOf({GameMatcher::Dead()})))
    , _livingEnemies(contexts.game().GetGroup(
          GameMatcher::AllOf({GameMatcher::Enemy()}).NoneOf({GameMatcher::Dead()}))) {}

void UnitCombat::Inject(engine::InjectContext& context) {
    Init(context.Resolve<UnitsConfig>(), context.Resolve<UnitsService>(), context.Resolve<PerksService>(),
         context.Resolve<FrameTimer>(), &context.Resolve<engine::SceneManager>(),
         context.Resolve<engine::Runtime>().log());
}

bool UnitCombat::Ready() {
    if (!GameStateUtils::IsInGameplay(_contexts.meta()))
        return false;
    // Both pointers are looked up on every call, since the entities can change between levels;
    // what ship and captain return is as fresh as the last Ready.
    _ship = _contexts.game().shipEntity();
    _captain = _contexts.game().captainEntity();
    if (TransformOf(_ship) != nullptr && _ship->hasRange() && _captain != nullptr) {
        // Clearing the flag lets a later loss of the ship or captain be reported again.
        _warnedWithoutShipOrCaptain = false;
        return true;
    }
    if (_reportsMissing && !_warnedWithoutShipOrCaptain) {
        _warnedWithoutShipOrCaptain = true;
        _log->Warning(kLogSource, "Gameplay without {}: the crew does not act",
                      _captain == nullptr ? "a captain" : "a placed ship with a range");
    }
    return false;
}

float UnitCombat::Now() const {
    return _timer->ScaledTime();
}

float UnitCombat::SpeedMultiplier(GameEntity& unit) const {
    return _perks->GetPerkBonusForSpeciesType(PerkType::UnitSpeedBoost, SpeciesOf(unit));
}

bool UnitCombat::CooldownPassed(GameEntity& unit) const {
    // A unit that has not attacked yet may act at once.
    if (!unit.hasLastAttackTimestamp())
        return true;
    // The factors multiply into shots per second: a speed of 2 with multipliers of 1.25 and 1
    // gives 2.5, so 0.4 seconds between shots. The caller must know that the unit has an attack
    // speed.
    const float speed = unit.attackSpeed().value * _units->GetAttackSpeedMultiplier() * SpeedMultiplier(unit);
    // A speed of 0 never cools down: one shot, then none.
    return Now() >= unit.lastAttackTimestamp().value + 1.0f / speed;
}

int UnitCombat::Damage(GameEntity& unit) const {
    const float multiplier = _perks->GetPerkBonusForSpeciesType(PerkType::UnitDamageBoost, SpeciesOf(unit));
    return UnitShotDamage(multiplier, unit.attackPower().value);
}

bool UnitCombat::InShipRange(GameEntity& enemy) const {
    const engine::Transform* own = TransformOf(&enemy);
    const engine::Transform* shipTransform = TransformOf(_ship);
    if (own == nullptr || shipTransform == nullptr)
        return false;
    // Range is measured from the ship, not from the unit, and an enemy exactly at the limit counts
    // as inside.
    return glm::distance(own->position(), shipTransform->position()) <= _ship->range().value;
}

bool UnitCombat::Targetable(GameEntity* enemy) const {
    return enemy != nullptr && enemy->isEnabled() && !enemy->isDead() && enemy->hasEntityId() &&
           InShipRange(*enemy);
}

GameEntity* UnitCombat::GetTargetEnemy(GameEntity& unit) {
    GameContext& game = _contexts.game();
    // The focus is not written into the unit's memory. When the focused enemy leaves range, the
    // unit falls back to its remembered target, and it returns to the focus once that is in range
    // again.
    if (GameEntity* focused = game.focusedCombatTargetEntity(); Targetable(focused))
        return focused;
    if (unit.hasCombatTarget()) {
        // The target is looked up by id each time, so an enemy that no longer exists comes back as
        // null and fails Targetable.
        GameEntity* remembered =
            ContextsExtensions::GetEntityWithEntityId(game, unit.combatTarget().entityID);
        if (Targetable(remembered))
            return remembered;
        // Dropped before the search, so a unit that finds nothing new does not keep a stale id.
        unit.RemoveCombatTarget();
    }
    const engine::Transform* own = TransformOf(&unit);
    if (own == nullptr)
        return nullptr;
    GameEntity* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (GameEntity* enemy : _livingEnemies.GetEntities(_enemyBuffer)) {
        // InShipRange is false for an enemy without a transform, which is why the distance below
        // can use the transform unchecked.
        if (!enemy->isEnabled() || !enemy->hasEntityId() || !InShipRange(*enemy))
            continue;
        const float distance = glm::distance(TransformOf(enemy)->position(), own->position());
        // The comparison is strict, so of two enemies equally far away the first one in the group
        // wins.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = enemy;
        }
    }
    // Remembering the choice keeps the unit on this enemy even if another comes closer later.
    if (best != nullptr)
        unit.ReplaceCombatTarget(best->entityId().value);
    return best;
}

GameEntity* UnitCombat::Shoot(GameEntity& unit, GameEntity& target, const std::string& hitParticle) {
    // The unit must have its config here; CanAct checks that before a behaviour acts.
    AttackData data = ProjectileAttack(*unit.unit().config, *_config, _templates, hitParticle);
    // An id of -1 marks a unit or target that has no entity id.
    data.sourceID = unit.hasEntityId() ? unit.entityId().value : -1;
    data.targetID = target.hasEntityId() ? target.entityId().value : -1;
    data.damage = Damage(unit);
    GameEntity* request = _contexts.game().CreateEntity();
    request->AddAttackRequest(data);
    // Returned so that a caller can add to the request, as the Bomber does with its area.
    return request;
}

const std::vector<GameEntity*>& UnitCombat::LivingUnits() {
    // The result refers to a buffer that the next call refills, so it should not be kept beyond
    // the current walk.
    return _livingUnits.GetEntities(_unitBuffer);
}

} // namespace Ostrel
