#pragma once

class GameEntity;

namespace engine {
class RigidBody;
class Transform;
} // namespace engine

namespace Ostrel {

// Gives an entity the components that mirror a simulated body; only what it
// lacks is added, and the first snapshot takes the entity's pose as it then is.
struct PhysicsComponentsUtils {
    // Position, Rotation, Velocity and AngularVelocity from the body.
    static void AddPhysicsComponents(GameEntity& e, const engine::RigidBody& rb, float time);
    // Position and Rotation from the transform; both velocities zero.
    static void AddPhysicsComponents(GameEntity& e, const engine::Transform& t, float time);
};

} // namespace Ostrel
