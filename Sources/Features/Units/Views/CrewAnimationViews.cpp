/*
 * Turns entity events into tweens and particles on crew and captain models. The unit behaviour
 * registers on its entity when that is created, and the health it saw last decides whether a new
 * value plays as a hit or a heal. The captain behaviour plays its attack effect on an event but
 * polls for the ready effect, because the passing of time raises no event. Entities and views are
 * pooled, so per-life state must be renewed: one resets _lastHealth, the other pairs its entity
 * pointer with a creation index.
 */
#include "Sources/Features/Units/Views/CrewAnimationViews.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Ui/ParticleSystem.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/Perks/PerkConfig.h"
#include "Sources/Features/Perks/Services/PerksService.h"
#include "Sources/Features/SceneObjectEntity/SceneObjectEntity.h"
#include "Sources/Features/Units/UnitTypes.h"
#include "Sources/Features/UnlockableFeatures/Services/UnlockableFeatureService.h"
#include "Sources/Features/UnlockableFeatures/UnlockableFeatureTypes.h"

#include <algorithm>

namespace Ostrel {
namespace {

// Gives null when the reference yields no object, so callers have a single pointer to test.
engine::Transform* TransformOf(const engine::Ref<engine::GameObject>& part) {
    engine::GameObject* object = part.Get();
    return object != nullptr ? &object->transform() : nullptr;
}

} // namespace

// UnitAnimationBehaviour

void UnitAnimationBehaviour::DescribeFields(engine::FieldTable<UnitAnimationBehaviour>& fields) {
    fields.Add("view", &UnitAnimationBehaviour::view, "The model that scales in, punches and lunges");
    fields.Add("healParticle", &UnitAnimationBehaviour::healParticle, "Played when health rises (optional)");
}

void UnitAnimationBehaviour::Inject(engine::InjectContext& context) {
    // The tween manager is optional here: without it the model appears at full size at once, and
    // no punch or lunge plays.
    _tweens = context.TryResolve<engine::tween::TweenManager>();
}

void UnitAnimationBehaviour::OnEntityCreated(Contexts& /*contexts*/, SceneObjectEntity& goe) {
    GameEntity* entity = goe.entity();
    if (entity == nullptr)
        return;
    entity->AddLastAttackTimestampListener(static_cast<ILastAttackTimestampListener*>(this));
    entity->AddHealthListener(static_cast<IHealthListener*>(this));
    if (engine::Transform* model = TransformOf(view)) {
        // A pooled view comes back at the scale its last life left it, so it is set to zero before
        // growing in. The easing overshoots full size slightly before settling.
        model->SetLocalScale(glm::vec3(0.0f));
        if (_tweens != nullptr)
            engine::tween::Scale(*_tweens, *model, glm::vec3(1.0f), 0.5f)
                .SetEase(engine::tween::Ease::OutBack);
        else
            model->SetLocalScale(glm::vec3(1.0f));
    }
    // A pooled copy starts a new life: the health it saw last belongs to the old one.
    _lastHealth = -1;
    // This has to follow the reset above. A starting health of 100 against -1 is then merely
    // recorded, whereas against an old 60 it would play the heal effect.
    if (entity->hasHealth())
        OnHealth(entity, entity->health().value);
}

void UnitAnimationBehaviour::OnHealth(GameEntity* /*entity*/, int value) {
    // After 80, a value of 60 or 80 punches the model and 90 plays the heal particle. The first
    // value after creation takes neither effect.
    if (_lastHealth >= value) {
        // A heal that changes nothing (already full) still reads as a hit.
        if (engine::Transform* model = TransformOf(view); model != nullptr && _tweens != nullptr) {
            // Passing true finishes the running tween rather than freezing it, so the model is at
            // its proper scale when the punch starts. Otherwise quick hits would each start from a
            // distorted size and the error would build up. A lunge in progress is ended too, as it
            // runs on the same model.
            _tweens->Kill(model, true);
            engine::tween::PunchScale(*_tweens, *model, glm::vec3(0.25f), 0.4f, 10, 1.0f);
        }
    } else if (_lastHealth != -1) {
        if (engine::ParticleSystem* particles = healParticle.Get())
            particles->Play();
    }
    _lastHealth = value;
}

void UnitAnimationBehaviour::OnLastAttackTimestamp(GameEntity* /*entity*/, float /*value*/) {
    engine::Transform* model = TransformOf(view);
    if (model == nullptr || _tweens == nullptr)
        return;
    // Finishing the previous lunge returns the model to its place first; a relative move begun
    // midway would let it creep forward with each attack.
    _tweens->Kill(model, true);
    // Two yoyo loops make one lunge: 0.75 forward along local Z in 0.25 seconds, then the same way
    // back.
    engine::tween::LocalMoveAxis(*_tweens, *model, engine::tween::Axis::Z, 0.75f, 0.25f)
        .SetRelative()
        .SetEase(engine::tween::Ease::OutQuad)
        .SetLoops(2, engine::tween::LoopType::Yoyo);
}

// CaptainAnimationBehaviour

void CaptainAnimationBehaviour::DescribeFields(engine::FieldTable<CaptainAnimationBehaviour>& fields) {
    fields.Add("ultimateAttackParticle", &CaptainAnimationBehaviour::ultimateAttackParticle);
    fields.Add("ultimateReadyParticle", &CaptainAnimationBehaviour::ultimateReadyParticle);
}

void CaptainAnimationBehaviour::Inject(engine::InjectContext& context) {
    Init(context.Resolve<CaptainConfig>(), context.Resolve<PerksService>(),
         context.Resolve<UnlockableFeatureService>(), context.Resolve<FrameTimer>());
}

void CaptainAnimationBehaviour::Init(const CaptainConfig& config, const PerksService& perks,
                                     const UnlockableFeatureService& features, const FrameTimer& timer) {
    _config = &config;
    _perks = &perks;
    _features = &features;
    _timer = &timer;
}

void CaptainAnimationBehaviour::OnEntityCreated(Contexts& /*contexts*/, SceneObjectEntity& goe) {
    _entity = goe.entity();
    if (_entity == nullptr)
        return;
    // Kept together with the pointer, because the pointer alone cannot tell this entity from a
    // later one that reuses the same object.
    _creationIndex = _entity->creationIndex();
    // This listens for a request on whichever entity carries it, since requests are entities of
    // their own and not a mark on the captain.
    _entity->AddAnyUltimateAttackRequestListener(static_cast<IAnyUltimateAttackRequestListener*>(this));
}

void CaptainAnimationBehaviour::OnEntityDestroyed(Contexts& /*contexts*/, SceneObjectEntity& /*goe*/) {
    // With the pointer cleared, OwnEntity returns null and Update idles until another entity is
    // handed over.
    _entity = nullptr;
    _creationIndex = -1;
}

// If index 12 was stored and the object is later reissued with index 57, it is enabled again but
// fails the index test, so the result is null.
GameEntity* CaptainAnimationBehaviour::OwnEntity() const {
    // Entities are pooled by their context: this one is ours only while it is the one we were given.
    const bool own = _entity != nullptr && _entity->isEnabled() && _entity->creationIndex() == _creationIndex;
    return own ? _entity : nullptr;
}

void CaptainAnimationBehaviour::OnAnyUltimateAttackRequest(GameEntity* /*entity*/) {
    if (engine::ParticleSystem* particles = ultimateAttackParticle.Get())
        particles->Play();
}

void CaptainAnimationBehaviour::Update() {
    GameEntity* captain = OwnEntity();
    if (captain == nullptr || !captain->hasLastAttackTimestamp() || _config == nullptr || _perks == nullptr ||
        _features == nullptr || _timer == nullptr)
        return;
    if (!_features->IsFeatureUnlocked(UnlockableFeatureType::UltimateAttack))
        return;
    engine::ParticleSystem* ready = ultimateReadyParticle.Get();
    if (ready == nullptr)
        return;
    // Only the recharge perk shortens this wait: the upgrade and the Chiefmate do not.
    const float elapsed = _timer->ScaledTime() - captain->lastAttackTimestamp().value;
    // The bonus is a divisor: a refresh time of 20 with a bonus of 1.25 gives 16. The floor of 1
    // keeps a bonus of 0 from dividing by zero and a smaller one from lengthening the wait.
    const float recharge =
        _config->ultimateRefreshTime / std::max(_perks->GetPerkBonus(PerkType::UltimateRefreshBoost), 1.0f);
    if (elapsed >= recharge) {
        // This runs every frame, so Play is called only when the effect is not already running.
        if (!ready->isPlaying())
            ready->Play();
    } else {
        // Clearing removes the particles already in the air as well, so the ready effect vanishes
        // as soon as the recharge starts over.
        ready->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
    }
}

} // namespace Ostrel
