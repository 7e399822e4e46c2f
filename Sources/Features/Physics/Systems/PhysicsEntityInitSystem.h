#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/ReactiveSystem.h"
#include "Sources/Generated/Game/GameEntity.h"

#include <memory>
#include <vector>

class Contexts;

namespace Ostrel {

class FrameTimer;

// Gives entities that got a RigidBody from other code (after their creation)
// the components that mirror it, before the world advances.
class PhysicsEntityInitSystem final : public ecs::ReactiveSystem<GameEntity>, public engine::IInjectable {
public:
    explicit PhysicsEntityInitSystem(Contexts& contexts);

    void Inject(engine::InjectContext& context) override;
    void Init(FrameTimer& frameTimer) { _frameTimer = &frameTimer; }

protected:
    std::unique_ptr<ecs::Collector<GameEntity>> GetTrigger(ecs::Context<GameEntity>& context) override;
    bool Filter(GameEntity& entity) override;
    void Execute(const std::vector<GameEntity*>& entities) override;

private:
    Contexts& _contexts;
    FrameTimer* _frameTimer = nullptr;
};

} // namespace Ostrel
