#pragma once

#include "Engine/Assets/Fields.h"
#include "Engine/Core/Behaviour.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class PhysicsWorld;

namespace detail {
struct BodyRecord;
struct WorldState;
} // namespace detail

// A simulated body on its object; the colliders on the object and below it
// (down to another body) are its shape. While it is active and enabled it is
// part of its engine's world.
//
// A dynamic body is moved by the world: each step writes its pose into the
// object's transform. A kinematic one is moved by other code through its
// transform (or placed through this class) and pushes dynamic bodies without
// being pushed. Moving the transform of either kind between steps places the
// body there at the next step; placing the body through SetPosition or
// SetRotation wins over its transform for that step, and the step writes
// the transform.
//
// mass, useGravity and isKinematic are read again at every step.
class RigidBody final : public Cloneable<RigidBody, Behaviour> {
public:
    float mass = 1.0f; // above 0; a dynamic body with less is given 1e-3 and logged
    bool useGravity = true;
    bool isKinematic = false;

    RigidBody() = default;
    // A copy keeps the settings only; it joins a world when it is enabled.
    RigidBody(const RigidBody& other);

    // The body's pose in the world: the transform's until the body is registered.
    glm::vec3 position() const;
    glm::quat rotation() const;
    // Places the body at once, without moving it through the simulation. A
    // value equal to the present one changes nothing (a resting body sleeps on).
    void SetPosition(const glm::vec3& position);
    void SetRotation(const glm::quat& rotation);

    // World units (radians for the angular one) per second. Values given
    // before the body is registered are kept for it.
    glm::vec3 velocity() const;
    glm::vec3 angularVelocity() const;
    void SetVelocity(const glm::vec3& velocity);
    void SetAngularVelocity(const glm::vec3& angularVelocity);

    // A force through the centre of mass over the next step, added to the others
    // given before it; the step uses them up. Ignored by kinematic bodies.
    void AddForce(const glm::vec3& force);

    // A resting dynamic body falls asleep and is skipped until something
    // touches, moves or pushes it.
    bool IsSleeping() const;
    void WakeUp();

    bool isRegistered() const { return record_ != nullptr; }

    static void DescribeFields(FieldTable<RigidBody>& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct detail::WorldState;

    void SetVelocityOf(bool angular, const glm::vec3& value);

    PhysicsWorld* world_ = nullptr;
    detail::BodyRecord* record_ = nullptr;
    // Kept until the body is registered.
    glm::vec3 pendingVelocity_{0.0f};
    glm::vec3 pendingAngularVelocity_{0.0f};
};

} // namespace engine
