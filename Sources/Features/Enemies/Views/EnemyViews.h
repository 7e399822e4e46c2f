// Feedback of an enemy: squash when hit, lunge when attacking, death, the
// outline of the focused target, the berserker's rage and the kamikaze's dash.
// None changes game state.
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Task.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Features/SceneObjectEntity/Processors/ISceneObjectEntity.h"
#include "Sources/Generated/Events/Interfaces/IDeadListener.h"
#include "Sources/Generated/Events/Interfaces/IFocusedCombatTargetListener.h"
#include "Sources/Generated/Events/Interfaces/IFocusedCombatTargetRemovedListener.h"
#include "Sources/Generated/Events/Interfaces/IHealthListener.h"
#include "Sources/Generated/Events/Interfaces/ILastAttackTimestampListener.h"

#include <string_view>

namespace engine {
template <typename T>
class FieldTable;
class GameObject;
class LineRenderer;
class ParticleSystem;
class SpriteRenderer;
class Transform;
namespace tween {
class TweenManager;
class TweenPath;
} // namespace tween
} // namespace engine

namespace Ostrel {

// The property of the sprite outline shader that sets its width.
inline constexpr std::string_view kOutlineThicknessProperty = "_Thickness";

// Squashes `view` on a loss of health, lunges it forward on every attack,
// and on death hides body and interface, plays the death particles and
// deactivates the whole object two seconds of game time later.
class EnemyAnimationBehaviour final : public engine::Cloneable<EnemyAnimationBehaviour, engine::Behaviour>,
                                      public engine::IInjectable,
                                      public ISceneObjectEntity,
                                      public IHealthListener,
                                      public IDeadListener,
                                      public ILastAttackTimestampListener {
public:
    EnemyAnimationBehaviour() = default;
    EnemyAnimationBehaviour(const EnemyAnimationBehaviour& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , IHealthListener(other)
        , IDeadListener(other)
        , ILastAttackTimestampListener(other)
        , view(other.view)
        , ui(other.ui)
        , deathParticle(other.deathParticle) {}
    EnemyAnimationBehaviour& operator=(const EnemyAnimationBehaviour&) = delete;

    engine::Ref<engine::GameObject> view;
    engine::Ref<engine::GameObject> ui;
    engine::Ref<engine::ParticleSystem> deathParticle;

    void Inject(engine::InjectContext& context) override;
    void SetTweens(engine::tween::TweenManager* tweens) { _tweens = tweens; }

    void OnEntityCreated(Contexts& contexts, SceneObjectEntity& goe) override;
    void OnEntityDestroyed(Contexts& /*contexts*/, SceneObjectEntity& /*goe*/) override {}
    void OnHealth(GameEntity* entity, int value) override;
    void OnDead(GameEntity* entity) override;
    void OnLastAttackTimestamp(GameEntity* entity, float value) override;

    static void DescribeFields(engine::FieldTable<EnemyAnimationBehaviour>& fields);

private:
    engine::Task<> DisappearAfterDeath();

    engine::tween::TweenManager* _tweens = nullptr;
    int _lastHealth = 0;
};

// Outlines the enemy while it is the player's focused target.
class EnemyTargetedBehaviour final : public engine::Cloneable<EnemyTargetedBehaviour, engine::Behaviour>,
                                     public ISceneObjectEntity,
                                     public IFocusedCombatTargetListener,
                                     public IFocusedCombatTargetRemovedListener {
public:
    EnemyTargetedBehaviour() = default;
    EnemyTargetedBehaviour(const EnemyTargetedBehaviour& other)
        : Cloneable(other)
        , IFocusedCombatTargetListener(other)
        , IFocusedCombatTargetRemovedListener(other)
        , outlineThickness(other.outlineThickness)
        , spriteRenderer(other.spriteRenderer) {}
    EnemyTargetedBehaviour& operator=(const EnemyTargetedBehaviour&) = delete;

    float outlineThickness = 1.0f;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    void OnEntityCreated(Contexts& contexts, SceneObjectEntity& goe) override;
    void OnEntityDestroyed(Contexts& /*contexts*/, SceneObjectEntity& /*goe*/) override {}
    void OnFocusedCombatTarget(GameEntity* entity) override;
    void OnFocusedCombatTargetRemoved(GameEntity* entity) override;

    static void DescribeFields(engine::FieldTable<EnemyTargetedBehaviour>& fields);
};

// Pulses the berserker red for ever once its health falls to its rage
// threshold. On an enemy that is not a berserker it says so once and does nothing.
class BerserkerBehaviour final : public engine::Cloneable<BerserkerBehaviour, engine::Behaviour>,
                                 public engine::IInjectable,
                                 public ISceneObjectEntity,
                                 public IHealthListener {
public:
    static constexpr std::string_view kLogSource = "BerserkerBehaviour";

    BerserkerBehaviour() = default;
    BerserkerBehaviour(const BerserkerBehaviour& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , IHealthListener(other)
        , view(other.view) {}
    BerserkerBehaviour& operator=(const BerserkerBehaviour&) = delete;

    engine::Ref<engine::SpriteRenderer> view;

    void Inject(engine::InjectContext& context) override;
    void SetTweens(engine::tween::TweenManager* tweens) { _tweens = tweens; }

    void OnEntityCreated(Contexts& contexts, SceneObjectEntity& goe) override;
    void OnEntityDestroyed(Contexts& /*contexts*/, SceneObjectEntity& /*goe*/) override {}
    void OnHealth(GameEntity* entity, int value) override;
    bool rageStarted() const { return _started; }

    static void DescribeFields(engine::FieldTable<BerserkerBehaviour>& fields);

private:
    engine::tween::TweenManager* _tweens = nullptr;
    bool _started = false;
    bool _warnedNotBerserker = false;
};

// Draws the rope from the harpoon back to its thrower while the harpoon's
// entity names the thrower, and keeps the rope's stake there.
class HarpoonBehaviour final : public engine::Cloneable<HarpoonBehaviour, engine::Behaviour>,
                               public ISceneObjectEntity {
public:
    HarpoonBehaviour() = default;
    HarpoonBehaviour(const HarpoonBehaviour& other)
        : Cloneable(other)
        , lineRenderer(other.lineRenderer)
        , parentStake(other.parentStake) {}
    HarpoonBehaviour& operator=(const HarpoonBehaviour&) = delete;

    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<engine::GameObject> parentStake;

    void OnEntityCreated(Contexts& contexts, SceneObjectEntity& goe) override;
    void OnEntityDestroyed(Contexts& contexts, SceneObjectEntity& goe) override;

    static void DescribeFields(engine::FieldTable<HarpoonBehaviour>& fields);

protected:
    void Update() override;

private:
    GameEntity* _entity = nullptr;
    int _entityCreationIndex = -1;
};

// Sends the kamikaze along its path, from where it stands, when it arms.
class KamikadzeBehaviour final : public engine::Cloneable<KamikadzeBehaviour, engine::Behaviour>,
                                 public ISceneObjectEntity,
                                 public ILastAttackTimestampListener {
public:
    KamikadzeBehaviour() = default;
    KamikadzeBehaviour(const KamikadzeBehaviour& other)
        : Cloneable(other)
        , ILastAttackTimestampListener(other)
        , path(other.path) {}
    KamikadzeBehaviour& operator=(const KamikadzeBehaviour&) = delete;

    engine::Ref<engine::tween::TweenPath> path;

    void OnEntityCreated(Contexts& contexts, SceneObjectEntity& goe) override;
    void OnEntityDestroyed(Contexts& /*contexts*/, SceneObjectEntity& /*goe*/) override {}
    void OnLastAttackTimestamp(GameEntity* entity, float value) override;

    static void DescribeFields(engine::FieldTable<KamikadzeBehaviour>& fields);
};

} // namespace Ostrel
