/*
 * Fills in the pose, velocity and snapshot components an entity lacks. Both public overloads
 * reduce their source to plain values and share AddMissing, so a body and a bare transform follow
 * the same rules.
 */
#include "Sources/Features/Physics/PhysicsComponentsUtils.h"

#include "Engine/Core/Transform.h"
#include "Engine/Physics/RigidBody.h"
#include "Sources/Generated/Game/GameEntity.h"

namespace Ostrel {
namespace {

void AddMissing(GameEntity& e, const glm::vec3& position, const glm::quat& rotation,
                const glm::vec3& velocity, const glm::vec3& angularVelocity, float time) {
    if (!e.hasPosition())
        e.AddPosition(position);
    if (!e.hasRotation())
        e.AddRotation(rotation);
    if (!e.hasVelocity())
        e.AddVelocity(velocity);
    if (!e.hasAngularVelocity())
        e.AddAngularVelocity(angularVelocity);
    if (!e.hasPhysicsSnapshot()) {
        // Comes last because it reads the pose components ensured above. An entity already at x =
        // 1 with its body at x = 5 gets a snapshot at x = 1. Both slots start equal, so there is
        // no movement between them yet.
        const PhysicsSnapshot snapshot{time, e.position().value, e.rotation().value};
        e.AddPhysicsSnapshot(snapshot, snapshot);
    }
}

} // namespace

void PhysicsComponentsUtils::AddPhysicsComponents(GameEntity& e, const engine::RigidBody& rb, float time) {
    AddMissing(e, rb.position(), rb.rotation(), rb.velocity(), rb.angularVelocity(), time);
}

void PhysicsComponentsUtils::AddPhysicsComponents(GameEntity& e, const engine::Transform& t, float time) {
    AddMissing(e, t.position(), t.rotation(), glm::vec3(0.0f), glm::vec3(0.0f), time);
}

} // namespace Ostrel
