/*
 * Drives the enemies' attacks, pays the reward for dead ones and fastens a harpoon that reaches
 * the ship. EnemyBehaviourSystem::Execute passes each living enemy to Act, where each system
 * leaves at once unless the specialization is its own, then tests whether it may attack, attacks
 * and stamps the time. A harpoon is the exception to the attack request: HarpoonerSystem puts the
 * config on the flying entity, and HarpoonHitSystem reads it there on collision. Delayed steps run
 * as TimerService callbacks, and those that hold an entity first check that it is still the same
 * one.
 */
#include "Sources/Features/Enemies/Systems/EnemySystems.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/TrailRenderer.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Tween/TweenManager.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/Utils/VxEngineExtensions.h"
#include "Sources/Features/Enemies/EnemyTypes.h"
#include "Sources/Features/ObjectPool/Services/GameplayObjectPoolService.h"
#include "Sources/Features/Perks/Services/PerksService.h"
#include "Sources/Features/Resources/Services/PersistentResourcesService.h"
#include "Sources/Features/SceneObjectEntity/EntityTransform.h"
#include "Sources/Features/SceneObjectEntity/SceneObjectEntity.h"
#include "Sources/Features/Timer/Services/TimerService.h"
#include "Sources/Generated/ContextsExtensions.h"
#include "Sources/Generated/Game/GameMatcher.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <exception>

namespace Ostrel {

namespace {

// Needs an enemy component with a config; Execute checks both before it calls Act.
const EnemyConfig& ConfigOf(GameEntity& enemy) {
    return *enemy.enemy().config;
}

} // namespace

void EnemyBehaviourSystem::Execute() {
    if (!_combat.Ready())
        return;
    // The list is a copy, and an earlier Act in this pass may have changed an enemy further on, so
    // each is tested again just before its turn.
    for (GameEntity* enemy : _combat.LivingEnemies())
        if (enemy->isEnabled() && !enemy->isDead() && enemy->hasEnemy() && enemy->enemy().config)
            Act(*enemy);
}

void EnemyAttackSystem::Act(GameEntity& enemy) {
    // An enemy with no specialization at all also gives null here, so a plain shooter must carry
    // an EmptySpecializationConfig.
    if (SpecializationOf<EmptySpecializationConfig>(enemy) == nullptr)
        return;
    if (!_combat.CooldownPassed(enemy, ConfigOf(enemy).attackSpeed) || !_combat.InRange(enemy))
        return;
    _combat.Shoot(enemy, {});
    enemy.ReplaceLastAttackTimestamp(_combat.Now());
}

void HarpoonerSystem::Inject(engine::InjectContext& context) {
    EnemyBehaviourSystem::Inject(context);
    Init(context.Resolve<GameplayObjectPoolService>(), context.Resolve<engine::tween::TweenManager>(),
         context.Resolve<engine::Runtime>().log());
}

// Throws a pooled object instead of calling Shoot: this method only starts the flight, and whether
// it hits is decided by the collision that HarpoonHitSystem receives.
void HarpoonerSystem::Act(GameEntity& enemy) {
    const HarpoonerConfig* harpooner = SpecializationOf<HarpoonerConfig>(enemy);
    if (harpooner == nullptr)
        return;
    const EnemyConfig& config = ConfigOf(enemy);
    if (!_combat.CooldownPassed(enemy, config.attackSpeed) || !_combat.InRange(enemy))
        return;
    engine::Transform* enemyTransform = TransformOf(&enemy);
    const glm::vec3 from = enemyTransform->position();
    const glm::vec3 shipPosition = TransformOf(_combat.ship())->position();
    engine::GameObject* harpoonTemplate = nullptr;
    // A failing template lookup is caught here so that the enemies after this one still get their
    // turn.
    try {
        if (_combat.templates() != nullptr)
            harpoonTemplate = &_combat.templates()->Template(config.projectileTemplate);
    } catch (const std::exception& error) {
        _log->Error(kLogSource, "cannot throw harpoon \"{}\": {}", config.projectileTemplate, error.what());
    }
    if (harpoonTemplate == nullptr) {
        // Stamped although nothing flew, so a broken template is tried and logged once per
        // cooldown and not on every pass.
        enemy.ReplaceLastAttackTimestamp(_combat.Now());
        return;
    }
    const glm::vec3 start = from + _combat.config().projectileStartOffset;
    const glm::vec3 end = shipPosition + _combat.config().projectileEndOffset;
    const glm::vec3 toShip = shipPosition - from;
    // Normalizing a vector of nearly zero length would divide by about 0, so an enemy on top of
    // the ship throws with no rotation.
    const glm::quat facing = glm::length(toShip) > 1e-5f
                                 ? glm::quatLookAtLH(glm::normalize(toShip), glm::vec3(0.0f, 1.0f, 0.0f))
                                 : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    engine::GameObject& harpoon =
        _pool->Spawn(*harpoonTemplate, start, facing, glm::vec3(1.0f), nullptr, false);
    // A reused harpoon can still hold the trail of its last flight, which would draw a streak to
    // the new start.
    if (auto* trail = harpoon.GetComponentInChildren<engine::TrailRenderer>(true))
        trail->Clear();
    // Keeps the speed even over any distance: 12 units at speed 8 take 1.5. The end point is the
    // ship's position at the throw, so the flight does not follow a ship that moves on.
    const float duration =
        config.projectileSpeed > 0.0f ? glm::distance(start, end) / config.projectileSpeed : 0.0f;
    engine::tween::Tween flight = VxEngineExtensions::TweenVectorJump(
        *_tweens, harpoon.transform(), end, glm::vec3(0.0f, 0.0f, 1.0f), config.projectileJump, duration);
    auto* bridge = harpoon.GetComponentInChildren<SceneObjectEntity>(true);
    GameEntity* entity = bridge != nullptr ? bridge->entity() : nullptr;
    if (entity != nullptr) {
        // Kept on the entity so that HarpoonHitSystem can stop the flight at the hit.
        entity->ReplaceMovementTween(flight);
        // This pointer shares ownership with the enemy's specialization but points to it as a
        // HarpoonerConfig, so the config lives as long as the harpoon needs it. The const_cast
        // only fits the component's type; the hit reads the config and does not change it.
        entity->ReplaceHarpoon(std::shared_ptr<HarpoonerConfig>(enemy.enemy().config->specialization,
                                                                const_cast<HarpoonerConfig*>(harpooner)));
        entity->ReplaceProjectileParent(
            engine::Ref<engine::Transform>(enemyTransform->gameObject(), enemyTransform));
    } else {
        _log->Warning(kLogSource, "harpoon \"{}\" has no entity: it cannot hook", config.projectileTemplate);
    }
    enemy.ReplaceLastAttackTimestamp(_combat.Now());
}

void KamikadzeSystem::Inject(engine::InjectContext& context) {
    EnemyBehaviourSystem::Inject(context);
    Init(context.Resolve<TimerService>());
}

void KamikadzeSystem::Act(GameEntity& enemy) {
    const KamikadzeConfig* kamikaze = SpecializationOf<KamikadzeConfig>(enemy);
    // The timestamp serves as an "already triggered" mark here, not as a cooldown: once it is set,
    // this enemy never starts a second timer, and leaving the range does not stop the first.
    if (kamikaze == nullptr || enemy.hasLastAttackTimestamp() || !_combat.InRange(enemy))
        return;
    const int captainId = _combat.captain()->entityId().value;
    GameEntity* self = &enemy;
    // The entity may be destroyed and its object reused before the timer fires; the creation index
    // tells this enemy from a later one at the same address. The particle name is copied so that
    // the callback does not depend on the config.
    const int creation = enemy.creationIndex();
    const std::string hitParticle = kamikaze->hitParticle;
    _timers->SetTimer(kamikaze->attackDelay, [this, self, creation, captainId, hitParticle] {
        if (!self->isEnabled() || self->creationIndex() != creation || self->isDead() || !self->hasEnemy())
            return;
        // Asked again because the game may have left Gameplay during the delay, and because Shoot
        // works with what Ready looks up.
        if (_combat.Ready())
            _combat.Shoot(*self, hitParticle, captainId);
        // Outside the test above, so the enemy dies even when there was nothing to shoot at.
        // Setting Dead also triggers ClaimRewardFromEnemySystem.
        self->isDead(true);
    });
    enemy.ReplaceLastAttackTimestamp(_combat.Now());
}

void AlchemistSystem::Act(GameEntity& enemy) {
    const AlchemistConfig* alchemist = SpecializationOf<AlchemistConfig>(enemy);
    if (alchemist == nullptr)
        return;
    if (!_combat.CooldownPassed(enemy, ConfigOf(enemy).attackSpeed) || !_combat.InRange(enemy))
        return;
    GameEntity* request = _combat.Shoot(enemy, alchemist->hitParticle);
    // Goes on the same request as the direct damage, so one hit carries both.
    request->AddDOTAttack(alchemist->damagePerSecond, alchemist->damageTime, 0.0f);
    enemy.ReplaceLastAttackTimestamp(_combat.Now());
}

void BerserkerSystem::Act(GameEntity& enemy) {
    const BerserkerConfig* berserker = SpecializationOf<BerserkerConfig>(enemy);
    if (berserker == nullptr)
        return;
    // The speed is picked before the cooldown test, so losing health also shortens a wait already
    // running: going from speed 1 to 2 cuts it from 1 to 0.5.
    float speed = ConfigOf(enemy).attackSpeed;
    // The division is done in double, as integers would give 0 for any ratio below 1. Health 40 of
    // 100 gives 0.4, which is within a threshold of 0.5. Without a maximum above 0 the normal
    // speed stays.
    if (enemy.hasHealth() && enemy.hasMaxHealth() && enemy.maxHealth().value > 0) {
        const double ratio = static_cast<double>(enemy.health().value) / enemy.maxHealth().value;
        if (ratio <= berserker->healthPercentThreshold)
            speed = berserker->attackSpeed;
    }
    if (!_combat.CooldownPassed(enemy, speed) || !_combat.InRange(enemy))
        return;
    _combat.Shoot(enemy, {});
    enemy.ReplaceLastAttackTimestamp(_combat.Now());
}

ClaimRewardFromEnemySystem::ClaimRewardFromEnemySystem(Contexts& contexts)
    : ReactiveSystem(contexts.game())
    , _contexts(contexts) {}

void ClaimRewardFromEnemySystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<RoundResourcesService>(), context.Resolve<TimerService>(),
         context.Resolve<PerksService>(), context.Resolve<engine::Runtime>().log());
}

std::unique_ptr<ecs::Collector<GameEntity>>
ClaimRewardFromEnemySystem::GetTrigger(ecs::Context<GameEntity>& context) {
    // Reacts to Dead being added, whatever set it.
    return context.CreateCollector(GameMatcher::Dead(), ecs::GroupEvent::Added);
}

void ClaimRewardFromEnemySystem::Execute(const std::vector<GameEntity*>& entities) {
    MetaContext& meta = _contexts.meta();
    for (GameEntity* enemy : entities) {
        if (!enemy->enemy().config)
            continue;
        const float bonus = _perks->GetPerkBonus(PerkType::EnemyGoldBonus);
        // The bonus is a flat amount cut to a whole number: a reward of 10 with a bonus of 2.7
        // pays 12.
        const int amount = enemy->enemy().config->reward.amount + static_cast<int>(std::trunc(bonus));
        ResourceParticleSpawner* spawner =
            meta.hasResourceParticleSpawner() ? meta.resourceParticleSpawner().instance.get() : nullptr;
        if (spawner != nullptr) {
            // Without a transform or a main camera the particles start at screen point (0, 0).
            glm::vec3 screen(0.0f);
            const engine::Transform* transform = TransformOf(enemy);
            const engine::Camera* camera = meta.hasMainCamera() ? meta.mainCamera().value.Get() : nullptr;
            if (transform != nullptr && camera != nullptr)
                screen = camera->WorldToScreenPoint(transform->position());
            spawner->Spawn(ResourceType::SoftCurrency, amount, glm::vec2(screen.x, screen.y), 50.0f);
        } else if (!_warnedWithoutSpawner) {
            // Remembered so that the missing spawner is logged once and not for each dead enemy.
            _warnedWithoutSpawner = true;
            _log->Warning(kLogSource, "no currency particle spawner: rewards are paid without particles");
        }
        // The callback takes the service pointer and the amount but not the enemy, so the reward
        // is paid even if the enemy's entity is gone by then. It does not depend on the particles
        // either.
        RoundResourcesService* resources = _resources;
        _timers->SetTimer(
            1.0f, [resources, amount] { resources->Add(Resource(ResourceType::SoftCurrency, amount)); });
    }
}

HarpoonHitSystem::HarpoonHitSystem(Contexts& contexts)
    : TriggerReactiveSystem(contexts, CollisionEventType::Enter) {}

void HarpoonHitSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<GameplayObjectPoolService>(), context.Resolve<TimerService>());
}

// Turns a flying harpoon into one that hangs on the ship and slows it until its time is up.
void HarpoonHitSystem::Execute(InputEntity& /*triggerDataEntity*/, GameEntity& ship, GameEntity& harpoon) {
    engine::GameObject* object = harpoon.hasSceneObject() ? harpoon.sceneObject().instance.Get() : nullptr;
    if (object != nullptr)
        if (auto* trail = object->GetComponentInChildren<engine::TrailRenderer>(true))
            trail->Clear();
    // The flight has to end before the harpoon is parented to the ship, or the tween would go on
    // moving it towards its old end point.
    if (harpoon.hasMovementTween())
        harpoon.movementTween().instance.Kill(false);
    engine::Transform* shipTransform = TransformOf(&ship);
    if (object != nullptr && shipTransform != nullptr)
        object->transform().SetParent(shipTransform, true);
    const auto& config = harpoon.harpoon().config;
    // Negative because it slows: a strength of 0.3 becomes -0.3. It sits on the harpoon and not on
    // the ship, so each hooked harpoon carries its own share.
    harpoon.ReplaceShipSpeedModifier(config ? -config->slowDownStrength : 0.0f);
    GameEntity* hooked = &harpoon;
    const int creation = harpoon.creationIndex();
    GameplayObjectPoolService* pool = _pool;
    // Without a config the delay is 0. The creation index guards against a harpoon entity that was
    // destroyed and reused meanwhile, so that a later harpoon is not despawned early.
    _timers->SetTimer(config ? config->slowDownTime : 0.0f, [hooked, creation, pool] {
        if (!hooked->isEnabled() || hooked->creationIndex() != creation || !hooked->hasSceneObject())
            return;
        if (engine::GameObject* instance = hooked->sceneObject().instance.Get())
            pool->Despawn(*instance);
    });
}

} // namespace Ostrel
