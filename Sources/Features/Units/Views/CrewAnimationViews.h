// Feedback of crew and captain models: appearing, being hit or healed,
// attacking, and the captain's ultimate effects. None changes game state.
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Features/SceneObjectEntity/Processors/ISceneObjectEntity.h"
#include "Sources/Generated/Events/Interfaces/IAnyUltimateAttackRequestListener.h"
#include "Sources/Generated/Events/Interfaces/IHealthListener.h"
#include "Sources/Generated/Events/Interfaces/ILastAttackTimestampListener.h"

namespace engine {
template <typename T>
class FieldTable;
class GameObject;
class ParticleSystem;
namespace tween {
class TweenManager;
}
} // namespace engine

namespace Ostrel {

class CaptainConfig;
class FrameTimer;
class PerksService;
class UnlockableFeatureService;

// Scales the model in whenever its entity is made (a pooled copy too), punches
// it on a hit or an unchanged health, plays the heal particle on a rise, and
// lunges it forward and back on every attack.
class UnitAnimationBehaviour final : public engine::Cloneable<UnitAnimationBehaviour, engine::Behaviour>,
                                     public engine::IInjectable,
                                     public ISceneObjectEntity,
                                     public IHealthListener,
                                     public ILastAttackTimestampListener {
public:
    UnitAnimationBehaviour() = default;
    UnitAnimationBehaviour(const UnitAnimationBehaviour& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , IHealthListener(other)
        , ILastAttackTimestampListener(other)
        , view(other.view)
        , healParticle(other.healParticle) {}
    UnitAnimationBehaviour& operator=(const UnitAnimationBehaviour&) = delete;

    engine::Ref<engine::GameObject> view;
    engine::Ref<engine::ParticleSystem> healParticle;

    void Inject(engine::InjectContext& context) override;
    void SetTweens(engine::tween::TweenManager* tweens) { _tweens = tweens; }

    void OnEntityCreated(Contexts& contexts, SceneObjectEntity& goe) override;
    void OnEntityDestroyed(Contexts& /*contexts*/, SceneObjectEntity& /*goe*/) override {}
    void OnHealth(GameEntity* entity, int value) override;
    void OnLastAttackTimestamp(GameEntity* entity, float value) override;

    static void DescribeFields(engine::FieldTable<UnitAnimationBehaviour>& fields);

private:
    engine::tween::TweenManager* _tweens = nullptr;
    int _lastHealth = -1; // -1: no health seen since the entity was made
};

// Plays the attack particle on every ultimate request, and keeps the ready
// particle playing while the ultimate's base recharge (shortened only by the
// recharge perk) has passed and the feature is unlocked.
class CaptainAnimationBehaviour final
    : public engine::Cloneable<CaptainAnimationBehaviour, engine::Behaviour>,
      public engine::IInjectable,
      public ISceneObjectEntity,
      public IAnyUltimateAttackRequestListener {
public:
    CaptainAnimationBehaviour() = default;
    CaptainAnimationBehaviour(const CaptainAnimationBehaviour& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , IAnyUltimateAttackRequestListener(other)
        , ultimateAttackParticle(other.ultimateAttackParticle)
        , ultimateReadyParticle(other.ultimateReadyParticle) {}
    CaptainAnimationBehaviour& operator=(const CaptainAnimationBehaviour&) = delete;

    engine::Ref<engine::ParticleSystem> ultimateAttackParticle;
    engine::Ref<engine::ParticleSystem> ultimateReadyParticle;

    void Inject(engine::InjectContext& context) override;
    void Init(const CaptainConfig& config, const PerksService& perks,
              const UnlockableFeatureService& features, const FrameTimer& timer);

    void OnEntityCreated(Contexts& contexts, SceneObjectEntity& goe) override;
    void OnEntityDestroyed(Contexts& contexts, SceneObjectEntity& goe) override;
    void OnAnyUltimateAttackRequest(GameEntity* entity) override;

    static void DescribeFields(engine::FieldTable<CaptainAnimationBehaviour>& fields);

protected:
    void Update() override;

private:
    GameEntity* OwnEntity() const;

    const CaptainConfig* _config = nullptr;
    const PerksService* _perks = nullptr;
    const UnlockableFeatureService* _features = nullptr;
    const FrameTimer* _timer = nullptr;
    GameEntity* _entity = nullptr;
    int _creationIndex = -1;
};

} // namespace Ostrel
