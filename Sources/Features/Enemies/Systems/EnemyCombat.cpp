/*
 * Tells enemy behaviours whether there is something to attack and turns an attack into a request
 * entity. Init or Inject must run first, and Ready must return true before InRange or Shoot is
 * used in a pass, because it looks up the ship and captain they work with. LivingEnemies then
 * gives the enemies to walk, and SpecializationOf sorts them by kind.
 */
#include "Sources/Features/Enemies/Systems/EnemyCombat.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Scene/SceneManager.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/Combat/ProjectileAttack.h"
#include "Sources/Features/Enemies/EnemyTypes.h"
#include "Sources/Features/SceneObjectEntity/EntityTransform.h"
#include "Sources/Generated/Game/GameMatcher.h"

#include <glm/geometric.hpp>

#include <type_traits>
#include <typeinfo>

namespace Ostrel {

EnemyCombat::EnemyCombat(Contexts& contexts)
    : _contexts(contexts)
    , _living(contexts.game().GetGroup(
          GameMatcher::AllOf({GameMatcher::Enemy()}).NoneOf({GameMatcher::Dead()}))) {}

void EnemyCombat::Inject(engine::InjectContext& context) {
    Init(context.Resolve<EnemiesConfig>(), context.Resolve<FrameTimer>(),
         &context.Resolve<engine::SceneManager>());
}

// On the early return the ship and captain of an earlier call stay in place, so callers must stop
// on false and not use them.
bool EnemyCombat::Ready() {
    MetaContext& meta = _contexts.meta();
    if (!meta.hasGameState() || meta.gameState().current != GameState::Gameplay)
        return false;
    _ship = _contexts.game().shipEntity();
    _captain = _contexts.game().captainEntity();
    return TransformOf(_ship) != nullptr && _captain != nullptr && _captain->hasEntityId();
}

float EnemyCombat::Now() const {
    return _timer->ScaledTime();
}

// The speed is attacks per unit of time: at speed 2 a shot at 10.0 allows the next from 10.5. An
// enemy that has never attacked may do so at once.
bool EnemyCombat::CooldownPassed(GameEntity& enemy, float attackSpeed) const {
    if (!enemy.hasLastAttackTimestamp())
        return true;
    // A speed of 0 never cools down: one shot, then none.
    return Now() >= enemy.lastAttackTimestamp().value + 1.0f / attackSpeed;
}

// The limit itself counts as in range; a missing transform or range counts as out of range.
bool EnemyCombat::InRange(GameEntity& enemy) const {
    const engine::Transform* own = TransformOf(&enemy);
    const engine::Transform* shipTransform = TransformOf(_ship);
    if (own == nullptr || shipTransform == nullptr || !enemy.hasRange())
        return false;
    return glm::distance(own->position(), shipTransform->position()) <= enemy.range().value;
}

// The enemy must have a config, and without a target id the captain must have an entity id, which
// Ready checks.
GameEntity* EnemyCombat::Shoot(GameEntity& enemy, const std::string& hitParticle, int targetId) {
    const EnemyConfig& config = *enemy.enemy().config;
    AttackData data = ProjectileAttack(config, *_config, _templates, hitParticle);
    data.sourceID = enemy.hasEntityId() ? enemy.entityId().value : -1;
    // 0 is a valid target id; only a negative one selects the captain.
    data.targetID = targetId >= 0 ? targetId : _captain->entityId().value;
    data.damage = config.attackPower;
    // The request is an entity of its own, returned so that a behaviour can add to it, as
    // AlchemistSystem does with its damage over time.
    GameEntity* request = _contexts.game().CreateEntity();
    request->AddAttackRequest(data);
    return request;
}

const std::vector<GameEntity*>& EnemyCombat::LivingEnemies() {
    // The result refers to this object's one buffer, which the next call hands to the group again,
    // so do not call it during a walk.
    return _living.GetEntities(_buffer);
}

template <typename T>
const T* SpecializationOf(GameEntity& enemy) {
    if (!enemy.hasEnemy() || !enemy.enemy().config)
        return nullptr;
    // Every kind's config class is final, so an exact type test answers what a
    // dynamic_cast would, without walking the class hierarchy for each enemy of every system.
    static_assert(std::is_final_v<T>);
    const SpecializationConfig* specialization = enemy.enemy().config->specialization.get();
    return specialization != nullptr && typeid(*specialization) == typeid(T)
               ? static_cast<const T*>(specialization)
               : nullptr;
}

// The template's body is visible only here, so a new kind needs its own line or its users fail to
// link.
template const EmptySpecializationConfig* SpecializationOf<EmptySpecializationConfig>(GameEntity&);
template const HarpoonerConfig* SpecializationOf<HarpoonerConfig>(GameEntity&);
template const KamikadzeConfig* SpecializationOf<KamikadzeConfig>(GameEntity&);
template const AlchemistConfig* SpecializationOf<AlchemistConfig>(GameEntity&);
template const BerserkerConfig* SpecializationOf<BerserkerConfig>(GameEntity&);

} // namespace Ostrel
