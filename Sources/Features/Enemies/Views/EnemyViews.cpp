/*
 * Turns changes in an enemy's entity into tweens, outlines and particles. Attaching an entity
 * calls OnEntityCreated, where the behaviours that react to events register as listeners; health,
 * death, attack and focus events then drive the visuals. The harpoon's rope instead polls its
 * entity in every Update. Scene parts are held as Refs and looked up at each use, so an unset part
 * just drops its own effect.
 */
#include "Sources/Features/Enemies/Views/EnemyViews.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Tween/TweenPath.h"
#include "Engine/Ui/ParticleSystem.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Enemies/EnemyTypes.h"
#include "Sources/Features/SceneObjectEntity/SceneObjectEntity.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

namespace Ostrel {
namespace {

// Built once as a std::string and shared by the SetFloat calls below.
const std::string kThickness(kOutlineThicknessProperty);

void SetObjectActive(const engine::Ref<engine::GameObject>& part, bool active) {
    if (engine::GameObject* object = part.Get())
        object->SetActive(active);
}

// Null when the part is unset or gone, so callers test the result before using it.
engine::Transform* TransformOf(const engine::Ref<engine::GameObject>& part) {
    engine::GameObject* object = part.Get();
    return object != nullptr ? &object->transform() : nullptr;
}

} // namespace

// EnemyAnimationBehaviour

void EnemyAnimationBehaviour::DescribeFields(engine::FieldTable<EnemyAnimationBehaviour>& fields) {
    fields.Add("view", &EnemyAnimationBehaviour::view, "The body that squashes and lunges");
    fields.Add("ui", &EnemyAnimationBehaviour::ui, "The world-space interface, hidden on death");
    fields.Add("deathParticle", &EnemyAnimationBehaviour::deathParticle);
}

void EnemyAnimationBehaviour::Inject(engine::InjectContext& context) {
    _tweens = context.TryResolve<engine::tween::TweenManager>();
}

// Undoes what OnDead hid in an earlier life before listening to the new entity.
void EnemyAnimationBehaviour::OnEntityCreated(Contexts& /*contexts*/, SceneObjectEntity& goe) {
    SetObjectActive(view, true);
    SetObjectActive(ui, true);
    // A pooled copy starts a new life: the health it saw last belongs to the old one.
    _lastHealth = 0;
    GameEntity* entity = goe.entity();
    if (entity == nullptr)
        return;
    entity->AddHealthListener(static_cast<IHealthListener*>(this));
    entity->AddDeadListener(static_cast<IDeadListener*>(this));
    entity->AddLastAttackTimestampListener(static_cast<ILastAttackTimestampListener*>(this));
    // Health set before the listener was added is passed on by hand. With _lastHealth at 0, a
    // first value of 100 is no loss, so it only becomes the baseline; a later 80 then squashes the
    // body.
    if (entity->hasHealth())
        OnHealth(entity, entity->health().value);
}

void EnemyAnimationBehaviour::OnHealth(GameEntity* /*entity*/, int value) {
    engine::Transform* body = TransformOf(view);
    if (value < _lastHealth && body != nullptr && _tweens != nullptr) {
        // Ends what still runs on the body first, so that quick hits do not stack punches on one
        // another.
        _tweens->Kill(body, true);
        engine::tween::PunchScale(*_tweens, *body, glm::vec3(0.25f), 0.4f, 10, 1.0f);
    }
    // Recorded even when nothing was animated, so a heal raises the baseline for the next
    // comparison.
    _lastHealth = value;
}

// Only the parts are hidden at once; the object itself stays active while the particles play and
// the routine waits.
void EnemyAnimationBehaviour::OnDead(GameEntity* /*entity*/) {
    SetObjectActive(view, false);
    SetObjectActive(ui, false);
    if (engine::ParticleSystem* particles = deathParticle.Get())
        particles->Play();
    // An object already inactive in the hierarchy gets no delayed hide, and its own active flag
    // stays as it was.
    if (gameObject().activeInHierarchy())
        StartRoutine(DisappearAfterDeath());
}

engine::Task<> EnemyAnimationBehaviour::DisappearAfterDeath() {
    co_await runtime().WaitForSeconds(2.0f);
    // Switches off the whole object, whereas OnEntityCreated switches on only view and ui.
    gameObject().SetActive(false);
}

// The timestamp's value is ignored: its change alone signals an attack.
void EnemyAnimationBehaviour::OnLastAttackTimestamp(GameEntity* /*entity*/, float /*value*/) {
    engine::Transform* body = TransformOf(view);
    if (body == nullptr || _tweens == nullptr)
        return;
    // The move below is relative, so a lunge still running must finish first. Started from z 0.3
    // halfway through, the next one would reach 1.05 and settle back at 0.3, and the body would
    // drift.
    _tweens->Complete(body, false);
    // Two loops of 0.25 seconds: 0.75 out, then back to the start.
    engine::tween::LocalMoveAxis(*_tweens, *body, engine::tween::Axis::Z, 0.75f, 0.25f)
        .SetRelative()
        .SetEase(engine::tween::Ease::OutQuad)
        .SetLoops(2, engine::tween::LoopType::Yoyo);
}

// EnemyTargetedBehaviour

void EnemyTargetedBehaviour::DescribeFields(engine::FieldTable<EnemyTargetedBehaviour>& fields) {
    fields.Add("outlineThickness", &EnemyTargetedBehaviour::outlineThickness);
    fields.Add("spriteRenderer", &EnemyTargetedBehaviour::spriteRenderer);
}

void EnemyTargetedBehaviour::OnEntityCreated(Contexts& /*contexts*/, SceneObjectEntity& goe) {
    if (GameEntity* entity = goe.entity()) {
        entity->AddFocusedCombatTargetListener(static_cast<IFocusedCombatTargetListener*>(this));
        entity->AddFocusedCombatTargetRemovedListener(
            static_cast<IFocusedCombatTargetRemovedListener*>(this));
    }
    if (engine::SpriteRenderer* sprite = spriteRenderer.Get())
        sprite->sharedMaterial().SetFloat(kThickness, 0.0f);
}

// Focus and its loss both write through material(), unlike the starting value, which goes to
// sharedMaterial(). Keep the pair on the same one, or the removal would not clear what the focus
// set.
void EnemyTargetedBehaviour::OnFocusedCombatTarget(GameEntity* /*entity*/) {
    if (engine::SpriteRenderer* sprite = spriteRenderer.Get())
        sprite->material().SetFloat(kThickness, outlineThickness);
}

void EnemyTargetedBehaviour::OnFocusedCombatTargetRemoved(GameEntity* /*entity*/) {
    if (engine::SpriteRenderer* sprite = spriteRenderer.Get())
        sprite->material().SetFloat(kThickness, 0.0f);
}

// BerserkerBehaviour

void BerserkerBehaviour::DescribeFields(engine::FieldTable<BerserkerBehaviour>& fields) {
    fields.Add("view", &BerserkerBehaviour::view, "The sprite that pulses red");
}

void BerserkerBehaviour::Inject(engine::InjectContext& context) {
    _tweens = context.TryResolve<engine::tween::TweenManager>();
}

// Rage can start again in a new life, but _warnedNotBerserker is kept, so a reused object does not
// repeat its warning. Current health is not replayed here; the threshold is first tested at the
// next health event.
void BerserkerBehaviour::OnEntityCreated(Contexts& /*contexts*/, SceneObjectEntity& goe) {
    _started = false;
    if (GameEntity* entity = goe.entity())
        entity->AddHealthListener(static_cast<IHealthListener*>(this));
}

void BerserkerBehaviour::OnHealth(GameEntity* entity, int value) {
    // Each link is tested before it is followed, and the cast gives null for another kind's
    // specialization.
    const auto* config =
        entity != nullptr && entity->hasEnemy() && entity->enemy().config
            ? dynamic_cast<const BerserkerConfig*>(entity->enemy().config->specialization.get())
            : nullptr;
    if (config == nullptr) {
        if (!_warnedNotBerserker) {
            _warnedNotBerserker = true;
            runtime().log().Warning(kLogSource, "'{}' is not a berserker: its rage view does nothing",
                                    gameObject().name());
        }
        return;
    }
    const int maxHealth = entity->hasMaxHealth() ? entity->maxHealth().value : 0;
    // The threshold is a fraction of maximum health, not a number up to 100. At 0.5 with a maximum
    // of 100, health 51 returns here and 50 starts the rage. A missing or zero maximum returns
    // before the division.
    if (_started || maxHealth <= 0 ||
        config->healthPercentThreshold < static_cast<float>(value) / static_cast<float>(maxHealth))
        return;
    // Set before the sprite and tween checks, so rageStarted() reports the rage even when nothing
    // can pulse.
    _started = true;
    engine::SpriteRenderer* sprite = view.Get();
    if (sprite == nullptr || _tweens == nullptr)
        return;
    // The tween has no end of its own, so its callbacks hold a Ref and look the sprite up on each
    // call rather than keep a raw pointer.
    engine::Ref<engine::SpriteRenderer> colored(*sprite);
    _tweens
        ->To<glm::vec4>(
            [colored] {
                // The getter must return some colour, so white stands in once the sprite is gone.
                const engine::SpriteRenderer* target = colored.Get();
                return target != nullptr ? target->color : glm::vec4(1.0f);
            },
            [colored](glm::vec4 color) {
                if (engine::SpriteRenderer* target = colored.Get())
                    target->color = color;
            },
            glm::vec4(1.0f, 0.0f, 0.0f, 1.0f), 1.0f)
        .SetEase(engine::tween::Ease::InOutQuad)
        .SetLoops(-1, engine::tween::LoopType::Yoyo)
        .SetTarget(sprite)
        .SetLink(*sprite);
}

// HarpoonBehaviour

void HarpoonBehaviour::DescribeFields(engine::FieldTable<HarpoonBehaviour>& fields) {
    fields.Add("lineRenderer", &HarpoonBehaviour::lineRenderer, "The rope");
    fields.Add("parentStake", &HarpoonBehaviour::parentStake, "The rope's anchor at the thrower");
}

// The creation index is kept beside the pointer because a recycled entity can sit at the same
// address under a new index.
void HarpoonBehaviour::OnEntityCreated(Contexts& /*contexts*/, SceneObjectEntity& goe) {
    _entity = goe.entity();
    _entityCreationIndex = _entity != nullptr ? _entity->creationIndex() : -1;
}

void HarpoonBehaviour::OnEntityDestroyed(Contexts& /*contexts*/, SceneObjectEntity& /*goe*/) {
    _entity = nullptr;
    _entityCreationIndex = -1;
}

void HarpoonBehaviour::Update() {
    engine::LineRenderer* rope = lineRenderer.Get();
    if (rope == nullptr)
        return;
    // Clearing the rope first means that each early return below leaves it undrawn, not frozen at
    // its last position.
    rope->SetPositionCount(0);
    // The entity is pooled by its context: read it only while it is still this harpoon's.
    const bool own =
        _entity != nullptr && _entity->isEnabled() && _entity->creationIndex() == _entityCreationIndex;
    if (!own || !_entity->hasProjectileParent())
        return;
    // The thrower can vanish while the harpoon still flies; the rope then stays empty.
    const engine::Transform* thrower = _entity->projectileParent().instance.Get();
    if (thrower == nullptr)
        return;
    const glm::vec3 anchor = thrower->position();
    rope->SetPositionCount(2);
    rope->SetPosition(0, rope->transform().position());
    rope->SetPosition(1, anchor);
    // The quaternion is the identity (w comes first), so the stake is set unrotated at the thrower
    // every frame.
    if (engine::Transform* stake = TransformOf(parentStake))
        stake->SetPositionAndRotation(anchor, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

// KamikadzeBehaviour

void KamikadzeBehaviour::DescribeFields(engine::FieldTable<KamikadzeBehaviour>& fields) {
    fields.Add("path", &KamikadzeBehaviour::path, "The dash, relative to where the kamikaze stands");
}

void KamikadzeBehaviour::OnEntityCreated(Contexts& /*contexts*/, SceneObjectEntity& goe) {
    if (GameEntity* entity = goe.entity())
        entity->AddLastAttackTimestampListener(static_cast<ILastAttackTimestampListener*>(this));
}

void KamikadzeBehaviour::OnLastAttackTimestamp(GameEntity* /*entity*/, float /*value*/) {
    if (engine::tween::TweenPath* dash = path.Get()) {
        // Set before the restart so that the run already takes the path as relative. Restart plays
        // the dash from its beginning, even on an object that has dashed before.
        dash->SetRelative(true);
        dash->Restart();
    }
}

} // namespace Ostrel
