/*
 * Advances the physics world by the timer's simulation step on each run. Execute does not check
 * its two pointers, so Inject or Init must come first.
 */
#include "Sources/Features/Physics/Systems/PhysicsTickSystem.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"

namespace Ostrel {

void PhysicsTickSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<FrameTimer>(), engine::PhysicsWorld::Of(context.Resolve<engine::Runtime>()));
}

void PhysicsTickSystem::Init(FrameTimer& frameTimer, engine::PhysicsWorld& world) {
    _frameTimer = &frameTimer;
    _world = &world;
}

void PhysicsTickSystem::Execute() {
    const float step = _frameTimer->SimulationStep();
    // At a step of 0 the world is not called at all.
    if (step > 0.0f)
        _world->Step(step);
}

} // namespace Ostrel
