/*
 * Reacts to RigidBody being added to game entities and has PhysicsComponentsUtils give each one
 * the components that mirror its body. The entities of a batch share one simulation time, read
 * from a timer that Inject or Init must set before a batch runs.
 */
#include "Sources/Features/Physics/Systems/PhysicsEntityInitSystem.h"

#include "Engine/Di/DiContainer.h"
#include "Engine/Physics/RigidBody.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/Physics/PhysicsComponentsUtils.h"
#include "Sources/Generated/Game/GameMatcher.h"

namespace Ostrel {

PhysicsEntityInitSystem::PhysicsEntityInitSystem(Contexts& contexts)
    : ReactiveSystem(contexts.game())
    , _contexts(contexts) {}

void PhysicsEntityInitSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<FrameTimer>());
}

std::unique_ptr<ecs::Collector<GameEntity>>
PhysicsEntityInitSystem::GetTrigger(ecs::Context<GameEntity>& context) {
    // The collector does not tell who added the body, so entities set up by AddRigidBodyComponent
    // can arrive here too.
    return context.CreateCollector(GameMatcher::RigidBody(), ecs::GroupEvent::Added);
}

bool PhysicsEntityInitSystem::Filter(GameEntity& entity) {
    // The component may have been removed since it was collected, and Execute reads it untested.
    return entity.hasRigidBody();
}

void PhysicsEntityInitSystem::Execute(const std::vector<GameEntity*>& entities) {
    const float time = _frameTimer->SimulationTime();
    for (GameEntity* entity : entities) {
        // A body destroyed since it was given has nothing to mirror.
        if (const engine::RigidBody* body = entity->rigidBody().value.Get())
            PhysicsComponentsUtils::AddPhysicsComponents(*entity, *body, time);
    }
}

} // namespace Ostrel
