/*
 * Copies poses and velocities out of the engine's bodies and transforms into entity components.
 * Execute makes two passes through one shared buffer, first over entities with a body, then over
 * those that have only a transform and a snapshot. Both passes write the components first and then
 * shift the snapshot pair with the same pose. The frame timer has to be set through Inject or Init
 * before Execute runs.
 */
#include "Sources/Features/Physics/Systems/RigidbodyAndTransformSyncSystem.h"

#include "Engine/Core/Transform.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Physics/RigidBody.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Generated/Game/GameMatcher.h"

namespace Ostrel {
namespace {

// The old current pose becomes the previous one, so the pair spans the last two calls: after poses
// at x = 1 and x = 3, previous holds 1 and current holds 3.
void ShiftSnapshot(GameEntity& entity, float t, const glm::vec3& position, const glm::quat& rotation) {
    if (!entity.hasPhysicsSnapshot())
        return;
    auto& snapshot = entity.physicsSnapshot();
    snapshot.previous = snapshot.current;
    snapshot.current = PhysicsSnapshot{t, position, rotation};
}

// Only components the entity already has are written; none is added, so group membership does not
// change while the buffer is walked.
void WriteInPlace(GameEntity& entity, const glm::vec3& position, const glm::quat& rotation,
                  const glm::vec3& velocity, const glm::vec3& angularVelocity) {
    if (entity.hasPosition())
        entity.position().value = position;
    if (entity.hasRotation())
        entity.rotation().value = rotation;
    if (entity.hasVelocity())
        entity.velocity().value = velocity;
    if (entity.hasAngularVelocity())
        entity.angularVelocity().value = angularVelocity;
}

} // namespace

// The second group excludes RigidBody, so no entity is handled twice in one run.
RigidbodyAndTransformSyncSystem::RigidbodyAndTransformSyncSystem(Contexts& contexts)
    : _rbGroup(contexts.game().GetGroup(
          GameMatcher::AllOf({GameMatcher::RigidBody()}).NoneOf({GameMatcher::NotSimulated()})))
    , _noRbGroup(contexts.game().GetGroup(
          GameMatcher::AllOf({GameMatcher::PhysicsSnapshot(), GameMatcher::Transform()})
              .NoneOf({GameMatcher::RigidBody(), GameMatcher::NotSimulated()}))) {}

void RigidbodyAndTransformSyncSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<FrameTimer>());
}

void RigidbodyAndTransformSyncSystem::Execute() {
    const float t = _frameTimer->SimulationTime();
    _rbGroup.GetEntities(_buffer);
    for (GameEntity* entity : _buffer) {
        const engine::RigidBody* body = entity->rigidBody().value.Get();
        // The component can outlast its body. Such an entity is skipped in the second pass too,
        // because the groups go by the component.
        if (body == nullptr)
            continue;
        const glm::vec3 position = body->position();
        const glm::quat rotation = body->rotation();
        WriteInPlace(*entity, position, rotation, body->velocity(), body->angularVelocity());
        ShiftSnapshot(*entity, t, position, rotation);
    }
    _noRbGroup.GetEntities(_buffer);
    for (GameEntity* entity : _buffer) {
        const engine::Transform* transform = entity->transform().instance.Get();
        if (transform == nullptr)
            continue;
        const glm::vec3 position = transform->position();
        const glm::quat rotation = transform->rotation();
        // A bare transform has no velocity to read, so existing velocity components are reset to
        // zero.
        WriteInPlace(*entity, position, rotation, glm::vec3(0.0f), glm::vec3(0.0f));
        ShiftSnapshot(*entity, t, position, rotation);
    }
    _buffer.clear();
}

} // namespace Ostrel
