/*
 * Handles taps on hidden objects, from pointer to reward. HiddenObjectTapSystem finds the object
 * under the pointer, checks that it is of its own kind, and plays a punch animation; when that
 * completes, Finish checks the object again and calls the subclass's Apply. The subclasses supply
 * Matches and Apply to pay currency, heal the captain or damage nearby enemies. Each Apply must
 * mark the object found, since that is what stops it from being used again.
 */
#include "Sources/Features/HiddenObjects/Systems/HiddenObjectSystems.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Render/Camera.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/TweenManager.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Combat/CombatUtils.h"
#include "Sources/Features/GameState/GameStateUtils.h"
#include "Sources/Features/Physics/PointerRaycast.h"
#include "Sources/Features/Resources/Services/PersistentResourcesService.h"
#include "Sources/Features/SceneObjectEntity/EntityTransform.h"
#include "Sources/Features/Units/UnitTypes.h"
#include "Sources/Generated/Game/GameMatcher.h"
#include "Sources/Generated/Input/InputMatcher.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cstdint>
#include <string>

namespace Ostrel {

namespace {

// For log lines only, so a missing instance gets a general name instead of an error.
std::string NameOf(GameEntity& object) {
    const engine::GameObject* instance =
        object.hasSceneObject() ? object.sceneObject().instance.Get() : nullptr;
    return instance != nullptr ? instance->name() : std::string("a hidden object");
}

// Prefers the scene instance, then the entity's transform, and falls back to the world origin when
// neither exists.
glm::vec3 PositionOf(GameEntity& object) {
    if (object.hasSceneObject())
        if (const engine::GameObject* instance = object.sceneObject().instance.Get())
            return instance->transform().position();
    const engine::Transform* transform = TransformOf(&object);
    return transform != nullptr ? transform->position() : glm::vec3(0.0f);
}

} // namespace

HiddenObjectTapSystem::HiddenObjectTapSystem(Contexts& contexts, HiddenObjectType type)
    : ReactiveSystem(contexts.input())
    , _contexts(contexts)
    , _type(type) {}

void HiddenObjectTapSystem::Inject(engine::InjectContext& context) {
    engine::Runtime& runtime = context.Resolve<engine::Runtime>();
    // The lambda below keeps this pointer, so the input object must outlive the system.
    const engine::Input* input = &context.Resolve<engine::Input>();
    Init(
        engine::PhysicsWorld::Of(runtime),
        PointerRaycast::MaskOf(runtime.layers(), context.Resolve<LayersConfig>().hiddenObjectsLayer),
        [input] { return input->primaryPointerPosition(); }, context.Resolve<engine::tween::TweenManager>(),
        context.Resolve<RoundResourcesService>(), runtime.log());
}

std::unique_ptr<ecs::Collector<InputEntity>>
HiddenObjectTapSystem::GetTrigger(ecs::Context<InputEntity>& context) {
    return context.CreateCollector(InputMatcher::Tap(), ecs::GroupEvent::Added);
}

// Works from the pointer's position at the time it runs, not from the Tap entities, so several
// taps collected together count as one.
void HiddenObjectTapSystem::Execute(const std::vector<InputEntity*>& /*entities*/) {
    if (!GameStateUtils::IsInGameplay(_contexts.meta()))
        return;
    GameEntity* object = PointerRaycast::EntityUnderPointer(_contexts, *_world, _pointer(), _mask);
    // Found is tested here so that an object which has already paid out starts no second
    // animation.
    if (object == nullptr || !object->isEnabled() || !object->hasHiddenObject() || object->isFound())
        return;
    const auto& config = object->hiddenObject().config;
    // Systems of the other kinds see the same tap and leave here without a warning, since the
    // object is not theirs.
    if (!config || config->hiddenObjectType != _type)
        return;
    // The type value fits but the class does not. Stopping here protects the static_cast in Apply,
    // which does no check itself.
    if (!Matches(*config)) {
        _log->Warning(kLogSource, "no config has been found for hidden object!");
        return;
    }
    // Ignores a tap while this object is still punching, which would otherwise start a second
    // Finish. The creation index is compared too, because an entity's address can be reused: an
    // entry stored for creation 7 does not block creation 9 at the same address.
    if (auto running = _punching.find(object);
        running != _punching.end() && running->second == object->creationIndex())
        return;
    // With nothing to animate there is no completion callback, so the object is left unfound.
    engine::GameObject* instance = object->hasSceneObject() ? object->sceneObject().instance.Get() : nullptr;
    if (instance == nullptr)
        return;
    // Taken now and captured by the callback, so Finish can tell whether the entity is still the
    // one that was tapped.
    const int creation = object->creationIndex();
    _punching[object] = creation;
    // The reward waits for the end of this animation. Unscaled time lets it finish even if the
    // game's time scale is changed meanwhile, and the link ties the tween to the instance.
    engine::tween::PunchScale(*_tweens, instance->transform(), glm::vec3(-0.25f), kPunchSeconds, 0,
                              Elasticity())
        .SetEase(engine::tween::Ease::InOutElastic)
        .SetUpdate(engine::tween::UpdateType::Unscaled)
        .SetLink(*instance)
        .OnComplete([this, object, creation] { Finish(*object, creation); });
}

void HiddenObjectTapSystem::Finish(GameEntity& object, int creationIndex) {
    // Erases only its own entry. If the address now belongs to a newer entity with a running
    // punch, that entry has another index and stays.
    if (auto running = _punching.find(&object);
        running != _punching.end() && running->second == creationIndex)
        _punching.erase(running);
    // Time has passed since the tap, so everything is tested again: the entity may have been
    // destroyed, reused or found, or may have lost its configuration.
    if (!object.isEnabled() || object.creationIndex() != creationIndex || object.isFound() ||
        !object.hasHiddenObject() || !object.hiddenObject().config)
        return;
    Apply(object, *object.hiddenObject().config);
    // A line per find lets scripted runs check what was found.
    if (_log != nullptr)
        _log->Info(kLogSource, "found {}", NameOf(object));
}

bool HiddenSoftCurrencySystem::Matches(const HiddenObjectConfig& config) const {
    return dynamic_cast<const HiddenSoftCurrencyConfig*>(&config) != nullptr;
}

void HiddenSoftCurrencySystem::Apply(GameEntity& object, const HiddenObjectConfig& config) {
    const auto& coins = static_cast<const HiddenSoftCurrencyConfig&>(config);
    // Marks the object before paying. This flag also wakes HiddenObjectFoundHapticsSystem.
    object.isFound(true);
    // The currency is credited here in full; the particles below are only for show.
    _resources->Add(ResourceType::SoftCurrency, coins.amount);
    if (_log != nullptr)
        _log->Info(kLogSource, "{} pays {} soft currency ({} in the run)", NameOf(object), coins.amount,
                   _resources->GetAmount(ResourceType::SoftCurrency));
    MetaContext& meta = _contexts.meta();
    ResourceParticleSpawner* spawner =
        meta.hasResourceParticleSpawner() ? meta.resourceParticleSpawner().instance.get() : nullptr;
    const engine::Camera* camera = meta.hasMainCamera() ? meta.mainCamera().value.Get() : nullptr;
    // Skipped when the spawner or the camera is missing, with no effect on the amount paid.
    if (spawner != nullptr && camera != nullptr) {
        const glm::vec3 screen = camera->WorldToScreenPoint(PositionOf(object));
        spawner->Spawn(ResourceType::SoftCurrency, 1, {screen.x, screen.y}, 50.0f);
    }
}

bool HiddenHealPotionSystem::Matches(const HiddenObjectConfig& config) const {
    return dynamic_cast<const HiddenHealPotionConfig*>(&config) != nullptr;
}

void HiddenHealPotionSystem::Apply(GameEntity& object, const HiddenObjectConfig& config) {
    const auto& potion = static_cast<const HiddenHealPotionConfig&>(config);
    if (GameEntity* captain = _contexts.game().captainEntity();
        captain != nullptr && captain->hasHealth() && captain->hasMaxHealth()) {
        // 64-bit values, so that maximum times the multiplier cannot overflow an int before the
        // cap is applied.
        const std::int64_t maximum = captain->maxHealth().value;
        const std::int64_t health = captain->health().value;
        // With maximum 100, health 30 and hpToRestore 1 this is min(100, 130) = 100, so 70 is
        // healed. With hpToRestore 0 the same captain is healed by 0.
        const std::int64_t raised = std::min(maximum, health + maximum * std::max(potion.hpToRestore, 0));
        CombatUtils::Heal(*captain, static_cast<int>(raised - health));
    }
    // Outside the test above: the potion is used up even when there is no captain with health to
    // heal.
    object.isFound(true);
}

// The group leaves out enemies already marked Dead, so Apply starts from living ones.
HiddenExplosionSystem::HiddenExplosionSystem(Contexts& contexts)
    : HiddenObjectTapSystem(contexts, HiddenObjectType::Explosion)
    , _livingEnemies(contexts.game().GetGroup(
          GameMatcher::AllOf({GameMatcher::Enemy()}).NoneOf({GameMatcher::Dead()}))) {}

bool HiddenExplosionSystem::Matches(const HiddenObjectConfig& config) const {
    return dynamic_cast<const HiddenExplosionConfig*>(&config) != nullptr;
}

void HiddenExplosionSystem::Apply(GameEntity& object, const HiddenObjectConfig& config) {
    const auto& explosion = static_cast<const HiddenExplosionConfig&>(config);
    // Read once before any damage, so every enemy is measured from the same point.
    const glm::vec3 centre = PositionOf(object);
    for (GameEntity* enemy : _livingEnemies.GetEntities(_buffer)) {
        const engine::Transform* transform = TransformOf(enemy);
        // Dead is tested again because an enemy may die while the loop runs. With range 5, an
        // enemy at distance 5.0 is hit and one at 5.1 is skipped; one without a transform cannot
        // be measured and is skipped too.
        if (transform == nullptr || enemy->isDead() ||
            glm::distance(centre, transform->position()) > static_cast<float>(explosion.range))
            continue;
        CombatUtils::ApplyDamage(*enemy, explosion.damage);
    }
    // Set even if no enemy was in range, so an explosion is spent either way.
    object.isFound(true);
}

} // namespace Ostrel
