/*
 * Carries a landed attack on to its further damage and to death. The area and over-time systems
 * pick up requests once they hold an AttackHitTimestamp, hurt enemies through CombatUtils and mark
 * the request destroyed when done. Damage itself kills nobody: it lowers health, and
 * DestroyByHealthSystem reacts to the health change by setting Dead.
 */
#include "Sources/Features/Combat/Systems/CombatSystems.h"

#include "Engine/Core/Transform.h"
#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/Combat/CombatUtils.h"
#include "Sources/Features/SceneObjectEntity/EntityTransform.h"
#include "Sources/Generated/ContextsExtensions.h"
#include "Sources/Generated/Game/GameMatcher.h"

#include <glm/geometric.hpp>

namespace Ostrel {

AOEAttackSystem::AOEAttackSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game())
    , _contexts(contexts)
    , _livingEnemies(contexts.game().GetGroup(
          GameMatcher::AllOf({GameMatcher::Enemy()}).NoneOf({GameMatcher::Dead()}))) {}

std::unique_ptr<ecs::Collector<GameEntity>> AOEAttackSystem::GetTrigger(ecs::Context<GameEntity>& context) {
    return context.CreateCollector(GameMatcher::AttackHitTimestamp(), ecs::GroupEvent::Added);
}

bool AOEAttackSystem::Filter(GameEntity& entity) {
    // The request is checked again here because components may have changed since the collector
    // noted it.
    return entity.hasAttackRequest() && entity.hasAOEAttack() && entity.hasAttackHitTimestamp();
}

void AOEAttackSystem::Execute(const std::vector<GameEntity*>& entities) {
    for (GameEntity* request : entities) {
        const AttackData& data = request->attackRequest().data;
        GameEntity* target = ContextsExtensions::GetEntityWithEntityId(_contexts.game(), data.targetID);
        // A target gone by now leaves the landing point as the centre.
        glm::vec3 centre = request->hasPosition() ? request->position().value : glm::vec3(0.0f);
        if (const engine::Transform* transform = TransformOf(target))
            centre = transform->position();
        // The distance test includes the edge: with range 3, an enemy exactly 3 away from the
        // centre is hit.
        const float range = request->aOEAttack().range;
        _livingEnemies.GetEntities(_buffer);
        for (GameEntity* enemy : _buffer) {
            // The direct target took its damage when the projectile arrived, so hitting it here
            // would charge it twice.
            if (enemy->hasEntityId() && enemy->entityId().value == data.targetID)
                continue;
            const engine::Transform* transform = TransformOf(enemy);
            if (transform != nullptr && glm::distance(transform->position(), centre) <= range)
                CombatUtils::ApplyDamage(*enemy, data.damage);
        }
        // Area damage is a single burst. A request that also has DOTAttack ends here too, and the
        // over-time system skips it from then on.
        request->isDestroyed(true);
    }
}

DOTAttackSystem::DOTAttackSystem(Contexts& contexts)
    : _contexts(contexts)
    , _requests(contexts.game().GetGroup(GameMatcher::AllOf(
          {GameMatcher::AttackRequest(), GameMatcher::DOTAttack(), GameMatcher::AttackHitTimestamp()}))) {}

void DOTAttackSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<FrameTimer>());
}

// Needs the timer from Init. Time is scaled game time, the same clock that stamps the landing, so
// the two can be compared.
void DOTAttackSystem::Execute() {
    const float now = _timer->ScaledTime();
    _requests.GetEntities(_buffer);
    for (GameEntity* request : _buffer) {
        // Ended but not swept yet (frames without a fixed step): it must not tick again.
        if (request->isDestroyed())
            continue;
        // Held by reference, so the new timestamp below is written into the component itself,
        // without a Replace call.
        DOTAttackComponent& dot = request->dOTAttack();
        // The next tick counts from the frame of the last one: after a tick at 10.0, a frame at
        // 11.03 ticks and the next is due at 12.03.
        if (now < dot.lastDamageTimestamp + 1.0f)
            continue;
        const int targetId = request->attackRequest().data.targetID;
        if (GameEntity* target = ContextsExtensions::GetEntityWithEntityId(_contexts.game(), targetId))
            if (CombatUtils::ApplyDamage(*target, dot.damagePerSecond))
                dot.lastDamageTimestamp = now;
        // Checked after the damage, so a tick due in the closing pass still lands. A hit at 20
        // with a damageTime of 3 can end from 23 on.
        if (now >= request->attackHitTimestamp().value + dot.damageTime)
            request->isDestroyed(true);
    }
}

DestroyByHealthSystem::DestroyByHealthSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game()) {}

std::unique_ptr<ecs::Collector<GameEntity>>
DestroyByHealthSystem::GetTrigger(ecs::Context<GameEntity>& context) {
    return context.CreateCollector(GameMatcher::Health(), ecs::GroupEvent::Added);
}

void DestroyByHealthSystem::Execute(const std::vector<GameEntity*>& entities) {
    for (GameEntity* entity : entities)
        if (entity->health().value <= 0 && !entity->isDead())
            entity->isDead(true);
}

} // namespace Ostrel
