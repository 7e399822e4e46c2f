#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/Systems.h"

namespace engine {
class PhysicsWorld;
}

class Contexts;

namespace Ostrel {

class FrameTimer;

// The one place the physics world advances: by the simulation step, when it
// is longer than 0 (a time scale of 0 leaves the world standing).
class PhysicsTickSystem final : public ecs::IExecuteSystem, public engine::IInjectable {
public:
    explicit PhysicsTickSystem(Contexts& /*contexts*/) {}

    void Inject(engine::InjectContext& context) override;
    void Init(FrameTimer& frameTimer, engine::PhysicsWorld& world);
    void Execute() override;

private:
    FrameTimer* _frameTimer = nullptr;
    engine::PhysicsWorld* _world = nullptr;
};

} // namespace Ostrel
