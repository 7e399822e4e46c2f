// The main menu's value labels of the captain's upgrade tracks, and the
// animation that plays on every purchase.
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Di/Injectable.h"
#include "Sources/Features/Ui/Utils/ListenerEntity.h"
#include "Sources/Generated/Events/Interfaces/IAnyGameStateListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyMaxHealthListener.h"
#include "Sources/Generated/Events/Interfaces/IAnySimpleUpgradeAttackSpeedListener.h"
#include "Sources/Generated/Events/Interfaces/IAnySimpleUpgradeBaseDamageListener.h"
#include "Sources/Generated/Events/Interfaces/IAnySimpleUpgradeMaxHealthListener.h"
#include "Sources/Generated/Game/GameEntity.h"
#include "Sources/Generated/Meta/MetaEntity.h"

#include <string>

class Contexts;

namespace engine {
class TextLabel;
template <typename T>
class FieldTable;
} // namespace engine

namespace Ostrel {

class CaptainConfig;
class SimpleUpgradesService;

// "+15%" for 0.15: the bonus in whole percent, truncated towards zero.
std::string FormatAttackSpeedBonus(float bonus);

// What the labels share: the text label on their own object.
class SimpleUpgradeLabelBase : public engine::Behaviour, public engine::IInjectable {
public:
    SimpleUpgradeLabelBase() = default;
    // A copy takes over the bases only. The service pointers stay null and the listener starts
    // empty, so a clone shares no listener entity with its source and needs its own Inject or Init
    // before it follows any level.
    SimpleUpgradeLabelBase(const SimpleUpgradeLabelBase& other)
        : engine::Behaviour(other)
        , engine::IInjectable(other) {}
    SimpleUpgradeLabelBase& operator=(const SimpleUpgradeLabelBase&) = delete;

    void Inject(engine::InjectContext& context) override;
    // Inject calls this virtual, so each label's own override runs with the resolved services. An
    // override must call this version first, because it stores the pointers that the handlers use.
    virtual void Init(Contexts& contexts, const SimpleUpgradesService& upgrades, const CaptainConfig& config);

protected:
    // Looks the text label up on each call, so no reference to it has to be kept or carried over
    // to a clone.
    void Show(const std::string& text);
    // An override must call this version too, or the meta listener stays registered for a
    // destroyed label.
    void OnDestroy() override;

    // These three are null until Init and are borrowed, not owned, so their targets must outlive
    // the label.
    Contexts* _contexts = nullptr;
    const SimpleUpgradesService* _upgrades = nullptr;
    const CaptainConfig* _config = nullptr;
    // Lives in the meta context; each label adds itself there for the events it needs.
    ListenerEntity<MetaEntity> _listener;
};

// The captain's maximum health: the living captain's when there is one, else
// what the next captain starts with.
class SimpleUpgradeHealthLabel final
    : public engine::Cloneable<SimpleUpgradeHealthLabel, SimpleUpgradeLabelBase>,
      public IAnyGameStateListener,
      public IAnySimpleUpgradeMaxHealthListener,
      public IAnyMaxHealthListener {
public:
    SimpleUpgradeHealthLabel() = default;
    // The game listener is not copied either: a clone creates its own at its next change to the
    // main menu.
    SimpleUpgradeHealthLabel(const SimpleUpgradeHealthLabel& other)
        : Cloneable(other)
        , IAnyGameStateListener(other)
        , IAnySimpleUpgradeMaxHealthListener(other)
        , IAnyMaxHealthListener(other) {}

    void Init(Contexts& contexts, const SimpleUpgradesService& upgrades,
              const CaptainConfig& config) override;
    // Chooses between captain and config afresh on each call, and does nothing before Init.
    void UpdateLabel();
    // Acts only when the new state is the main menu; the previous state is not used.
    void OnAnyGameState(MetaEntity* entity, GameState current, GameState previous) override;
    void OnAnySimpleUpgradeMaxHealth(MetaEntity* entity, int level) override;
    // Takes the value from the event itself, unlike the level handler, which reads the state
    // again.
    void OnAnyMaxHealth(GameEntity* entity, int value) override;
    static void DescribeFields(engine::FieldTable<SimpleUpgradeHealthLabel>& fields);

protected:
    // Releases the game listener, then lets the base release the meta one.
    void OnDestroy() override;

private:
    // Kept apart from the base's listener because max health events come from the game context,
    // which is reset between levels.
    ListenerEntity<GameEntity> _gameListener;
};

// The ultimate's damage with the bought bonus.
class SimpleBaseDamageUpgradeLabel final
    : public engine::Cloneable<SimpleBaseDamageUpgradeLabel, SimpleUpgradeLabelBase>,
      public IAnySimpleUpgradeBaseDamageListener {
public:
    SimpleBaseDamageUpgradeLabel() = default;
    // The class adds no state of its own, so the base's rule for copies covers it.
    SimpleBaseDamageUpgradeLabel(const SimpleBaseDamageUpgradeLabel& other)
        : Cloneable(other)
        , IAnySimpleUpgradeBaseDamageListener(other) {}

    void Init(Contexts& contexts, const SimpleUpgradesService& upgrades,
              const CaptainConfig& config) override;
    // The level argument is ignored: the service supplies the bonus for the clamped level.
    void OnAnySimpleUpgradeBaseDamage(MetaEntity* entity, int level) override;
    static void DescribeFields(engine::FieldTable<SimpleBaseDamageUpgradeLabel>& fields);
};

// The bought attack-speed bonus in percent.
class SimpleAttackSpeedUpgradeLabel final
    : public engine::Cloneable<SimpleAttackSpeedUpgradeLabel, SimpleUpgradeLabelBase>,
      public IAnySimpleUpgradeAttackSpeedListener {
public:
    SimpleAttackSpeedUpgradeLabel() = default;
    SimpleAttackSpeedUpgradeLabel(const SimpleAttackSpeedUpgradeLabel& other)
        : Cloneable(other)
        , IAnySimpleUpgradeAttackSpeedListener(other) {}

    // Draws at once if a level is already present, by calling the handler below directly.
    void Init(Contexts& contexts, const SimpleUpgradesService& upgrades,
              const CaptainConfig& config) override;
    void OnAnySimpleUpgradeAttackSpeed(MetaEntity* entity, int level) override;
    static void DescribeFields(engine::FieldTable<SimpleAttackSpeedUpgradeLabel>& fields);
};

// Restarts the tween animation of its children from the start on every
// purchase of any captain track.
class SimpleUpgradeAnimationBehaviour final
    : public engine::Cloneable<SimpleUpgradeAnimationBehaviour, engine::Behaviour>,
      public engine::IInjectable,
      public IAnySimpleUpgradeMaxHealthListener,
      public IAnySimpleUpgradeBaseDamageListener,
      public IAnySimpleUpgradeAttackSpeedListener {
public:
    SimpleUpgradeAnimationBehaviour() = default;
    // The listener is not copied, so a clone replays nothing until its own Init.
    SimpleUpgradeAnimationBehaviour(const SimpleUpgradeAnimationBehaviour& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , IAnySimpleUpgradeMaxHealthListener(other)
        , IAnySimpleUpgradeBaseDamageListener(other)
        , IAnySimpleUpgradeAttackSpeedListener(other) {}
    SimpleUpgradeAnimationBehaviour& operator=(const SimpleUpgradeAnimationBehaviour&) = delete;

    void Inject(engine::InjectContext& context) override;
    // Needs only the contexts, since the animation does not depend on the level's value.
    void Init(Contexts& contexts);
    void OnAnySimpleUpgradeMaxHealth(MetaEntity* entity, int level) override;
    void OnAnySimpleUpgradeBaseDamage(MetaEntity* entity, int level) override;
    void OnAnySimpleUpgradeAttackSpeed(MetaEntity* entity, int level) override;
    static void DescribeFields(engine::FieldTable<SimpleUpgradeAnimationBehaviour>& fields);

protected:
    void OnDestroy() override;

private:
    // Shared by the three handlers; does nothing when no tween animation is found.
    void Replay();

    // Carries all three level listeners on one entity, so a single Destroy removes them together.
    ListenerEntity<MetaEntity> _listener;
};

} // namespace Ostrel
