// The moments of play that vibrate the device: each system asks for one
// vibration per fixed step in which its moment happened, however many
// entities it collected.
#pragma once

#include "Engine/Ecs/ReactiveSystem.h"
#include "Sources/Features/Haptics/HapticStrength.h"
#include "Sources/Generated/Game/GameEntity.h"
#include "Sources/Generated/Meta/MetaEntity.h"
#include "Sources/Generated/Ui/UiEntity.h"

#include <memory>
#include <vector>

// Declared outside Ostrel because the type is global; inside the namespace this would name a
// different class.
class Contexts;

namespace Ostrel {

// One new input entity with Haptic of that strength.
void RequestHaptic(Contexts& contexts, HapticStrength strength);

// Base for triggers with one fixed strength. A subclass supplies GetTrigger, which says what wakes
// it, and Filter, which says which collected entities count; it must pass the context its entities
// live in to the constructor.
template <typename TEntity>
class HapticTriggerSystem : public ecs::ReactiveSystem<TEntity> {
protected:
    HapticTriggerSystem(Contexts& contexts, ecs::Context<TEntity>& context, HapticStrength strength)
        : ecs::ReactiveSystem<TEntity>(context)
        , _contexts(contexts)
        , _strength(strength) {}

    // Ignores the list on purpose: five units added in one step give one request, not five.
    void Execute(const std::vector<TEntity*>& /*entities*/) override { RequestHaptic(_contexts, _strength); }

    // Kept by reference, so the contexts must outlive the system.
    Contexts& _contexts;

private:
    HapticStrength _strength;
};

class NewUnitHapticsSystem final : public HapticTriggerSystem<GameEntity> {
public:
    explicit NewUnitHapticsSystem(Contexts& contexts);

protected:
    std::unique_ptr<ecs::Collector<GameEntity>> GetTrigger(ecs::Context<GameEntity>& context) override;
    // Checks the entity as it is when the system runs, so one that has lost its Unit by then does
    // not count.
    bool Filter(GameEntity& entity) override { return entity.hasUnit(); }
};

// Watches the UI context, unlike the other fixed-strength triggers, which watch the game context.
class MergeWindowHapticsSystem final : public HapticTriggerSystem<UiEntity> {
public:
    explicit MergeWindowHapticsSystem(Contexts& contexts);

protected:
    std::unique_ptr<ecs::Collector<UiEntity>> GetTrigger(ecs::Context<UiEntity>& context) override;
    bool Filter(UiEntity& entity) override {
        // All three flags are needed: Opened alone would let any opened UI element vibrate.
        return entity.isOpened() && entity.isWindow() && entity.isMergeWindow();
    }
};

// The one trigger here that asks for High, which plays as the heavy preset.
class UltimateAttackHapticsSystem final : public HapticTriggerSystem<GameEntity> {
public:
    explicit UltimateAttackHapticsSystem(Contexts& contexts);

protected:
    std::unique_ptr<ecs::Collector<GameEntity>> GetTrigger(ecs::Context<GameEntity>& context) override;
    bool Filter(GameEntity& entity) override { return entity.isUltimateAttackRequest(); }
};

class FocusTapHapticsSystem final : public HapticTriggerSystem<GameEntity> {
public:
    explicit FocusTapHapticsSystem(Contexts& contexts);

protected:
    std::unique_ptr<ecs::Collector<GameEntity>> GetTrigger(ecs::Context<GameEntity>& context) override;
    // Tied to the focus flag being added to a target, so a tap that focuses nothing gives no
    // request.
    bool Filter(GameEntity& entity) override { return entity.isFocusedCombatTarget(); }
};

class HiddenObjectFoundHapticsSystem final : public HapticTriggerSystem<GameEntity> {
public:
    explicit HiddenObjectFoundHapticsSystem(Contexts& contexts);

protected:
    std::unique_ptr<ecs::Collector<GameEntity>> GetTrigger(ecs::Context<GameEntity>& context) override;
    // Found by itself is not enough; the entity must still carry its HiddenObject component.
    bool Filter(GameEntity& entity) override { return entity.isFound() && entity.hasHiddenObject(); }
};

class PerkPickedHapticsSystem final : public HapticTriggerSystem<GameEntity> {
public:
    explicit PerkPickedHapticsSystem(Contexts& contexts);

protected:
    std::unique_ptr<ecs::Collector<GameEntity>> GetTrigger(ecs::Context<GameEntity>& context) override;
    // Depends on the ActivePerk component being present, whichever code added it.
    bool Filter(GameEntity& entity) override { return entity.hasActivePerk(); }
};

class EnemyDeadHapticSystem final : public HapticTriggerSystem<GameEntity> {
public:
    explicit EnemyDeadHapticSystem(Contexts& contexts);

protected:
    std::unique_ptr<ecs::Collector<GameEntity>> GetTrigger(ecs::Context<GameEntity>& context) override;
    // Keeps other dying entities, such as any without the Enemy component, from vibrating. Several
    // enemies dying in one step still give a single Low request.
    bool Filter(GameEntity& entity) override { return entity.isDead() && entity.hasEnemy(); }
};

// Attack hits would vibrate on every shot; the feature leaves this system out.
class AttackRequestHapticsSystem final : public HapticTriggerSystem<GameEntity> {
public:
    explicit AttackRequestHapticsSystem(Contexts& contexts);

protected:
    std::unique_ptr<ecs::Collector<GameEntity>> GetTrigger(ecs::Context<GameEntity>& context) override;
    bool Filter(GameEntity& entity) override {
        // Both parts must be on the same entity when the system runs.
        return entity.hasAttackRequest() && entity.hasAttackHitTimestamp();
    }
};

// Play begins (medium), a level is won (medium) or lost (light).
class GameStateHapticsSystem final : public ecs::ReactiveSystem<MetaEntity> {
public:
    explicit GameStateHapticsSystem(Contexts& contexts);

protected:
    std::unique_ptr<ecs::Collector<MetaEntity>> GetTrigger(ecs::Context<MetaEntity>& context) override;
    // Execute reads the GameState component without a test of its own, so this check has to stay.
    bool Filter(MetaEntity& entity) override { return entity.hasGameState(); }
    void Execute(const std::vector<MetaEntity*>& entities) override;

private:
    Contexts& _contexts;
};

} // namespace Ostrel
