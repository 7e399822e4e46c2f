// Area damage, damage over time and death.
#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/Group.h"
#include "Engine/Ecs/ReactiveSystem.h"
#include "Engine/Ecs/Systems.h"
#include "Sources/Generated/Game/GameEntity.h"

#include <memory>
#include <vector>

class Contexts;

namespace Ostrel {

class FrameTimer;

// After the projectile lands, damages every other living enemy within the
// range of the target (of the landing point when the target is gone).
class AOEAttackSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit AOEAttackSystem(Contexts& contexts);

protected:
    std::unique_ptr<ecs::Collector<GameEntity>> GetTrigger(ecs::Context<GameEntity>& context) override;
    bool Filter(GameEntity& entity) override;
    void Execute(const std::vector<GameEntity*>& entities) override;

private:
    Contexts& _contexts;
    ecs::Group<GameEntity>& _livingEnemies;
    std::vector<GameEntity*> _buffer;
};

// Ticks a landed damage-over-time request once a second until its time is up.
class DOTAttackSystem final : public ecs::IExecuteSystem, public engine::IInjectable {
public:
    explicit DOTAttackSystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    void Init(const FrameTimer& timer) { _timer = &timer; }
    void Execute() override;

private:
    Contexts& _contexts;
    const FrameTimer* _timer = nullptr;
    ecs::Group<GameEntity>& _requests;
    std::vector<GameEntity*> _buffer;
};

// Health at 0 makes an entity Dead, once.
class DestroyByHealthSystem final : public ecs::ReactiveSystem<GameEntity> {
public:
    explicit DestroyByHealthSystem(Contexts& contexts);

protected:
    std::unique_ptr<ecs::Collector<GameEntity>> GetTrigger(ecs::Context<GameEntity>& context) override;
    bool Filter(GameEntity& entity) override { return entity.hasHealth() && !entity.isDestroyed(); }
    void Execute(const std::vector<GameEntity*>& entities) override;
};

} // namespace Ostrel
