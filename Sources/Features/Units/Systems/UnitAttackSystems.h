// The crew's per-frame actions: the plain shot, the Sharpshooter's burst, the
// Cook's heal and the Bomber's area shot.
#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/Systems.h"
#include "Sources/Features/Units/Systems/UnitCombat.h"

class Contexts;

namespace Ostrel {

class TimerService;

// Walks the living units during Gameplay with the ship and captain there;
// each behaviour picks its units by their configuration.
class UnitBehaviourSystem : public ecs::IExecuteSystem, public engine::IInjectable {
public:
    explicit UnitBehaviourSystem(Contexts& contexts)
        : _combat(contexts) {}
    void Inject(engine::InjectContext& context) override { _combat.Inject(context); }
    UnitCombat& combat() { return _combat; }
    void Execute() override;

protected:
    virtual void Act(GameEntity& unit) = 0;
    UnitCombat _combat;
};

// Units with the default attack logic shoot their target once cooled down.
class UnitAttackSystem final : public UnitBehaviourSystem {
public:
    explicit UnitAttackSystem(Contexts& contexts)
        : UnitBehaviourSystem(contexts) {
        _combat.ReportMissingShipOrCaptain(true);
    }

protected:
    void Act(GameEntity& unit) override;
};

// A burst of bullets a fixed delay apart, each aimed afresh when it leaves.
class SharpshooterSystem final : public UnitBehaviourSystem {
public:
    using UnitBehaviourSystem::UnitBehaviourSystem;
    void Inject(engine::InjectContext& context) override;
    void Init(TimerService& timers) { _timers = &timers; }

protected:
    void Act(GameEntity& unit) override;

private:
    void FireBullet(GameEntity& unit, int creationIndex);

    TimerService* _timers = nullptr;
};

// Heals the captain every interval, starting one interval after its first frame.
class CookSystem final : public UnitBehaviourSystem {
public:
    using UnitBehaviourSystem::UnitBehaviourSystem;

protected:
    void Act(GameEntity& unit) override;
};

// A shot whose landing damages every enemy around the target as much.
class BomberSystem final : public UnitBehaviourSystem {
public:
    using UnitBehaviourSystem::UnitBehaviourSystem;

protected:
    void Act(GameEntity& unit) override;
};

} // namespace Ostrel
