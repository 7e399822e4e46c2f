/*
 * Pushes gameplay's component values out to the engine before the world steps: pose and velocities
 * into the rigid body, or just the pose into the transform when the entity has no RigidBody
 * component.
 */
#include "Sources/Features/Physics/Systems/RigidbodyAndTransformApplySystem.h"

#include "Engine/Core/Transform.h"
#include "Engine/Physics/RigidBody.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Generated/Game/GameMatcher.h"

namespace Ostrel {

// NotSimulated entities are left out because their transform is the source of their pose, and
// writing to it would undo the move their owner made.
RigidbodyAndTransformApplySystem::RigidbodyAndTransformApplySystem(Contexts& contexts)
    : _contexts(contexts)
    , _group(contexts.game().GetGroup(
          GameMatcher::AllOf({GameMatcher::Position(), GameMatcher::Rotation(), GameMatcher::Velocity()})
              .NoneOf({GameMatcher::NotSimulated()}))) {}

void RigidbodyAndTransformApplySystem::Execute() {
    _group.GetEntities(_buffer);
    for (GameEntity* entity : _buffer) {
        if (entity->hasRigidBody()) {
            engine::RigidBody* body = entity->rigidBody().value.Get();
            // An entity whose body is gone is skipped; it does not fall back to its transform.
            if (body == nullptr)
                continue;
            body->SetPosition(entity->position().value);
            body->SetRotation(entity->rotation().value);
            body->SetVelocity(entity->velocity().value);
            // The group does not require AngularVelocity, so without it the body's spin is left
            // alone.
            if (entity->hasAngularVelocity())
                body->SetAngularVelocity(entity->angularVelocity().value);
        } else if (entity->hasTransform()) {
            if (engine::Transform* transform = entity->transform().instance.Get())
                transform->SetPositionAndRotation(entity->position().value, entity->rotation().value);
        }
    }
    _buffer.clear();
}

} // namespace Ostrel
