/*
 * Gives a body one interface whether or not the world has registered it. With a record_, reads and
 * writes go to the Bullet body; without one, poses go to the transform and velocities wait in the
 * pending fields. Setters refuse values that are not finite, and a changed pose or velocity wakes
 * a registered body. OnEnable and OnDisable join and leave the world.
 */
#include "Engine/Physics/RigidBody.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Physics/Internal/BulletConversions.h"
#include "Engine/Physics/Internal/WorldState.h"
#include "Engine/Physics/PhysicsWorld.h"

#include <cmath>

namespace engine {
namespace {

bool IsFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool IsFinite(const glm::quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

} // namespace

// World, record and pending velocities keep their defaults; a copied record_ would leave two
// components driving one Bullet body.
RigidBody::RigidBody(const RigidBody& other)
    : Cloneable(other)
    , mass(other.mass)
    , useGravity(other.useGravity)
    , isKinematic(other.isKinematic) {}

glm::vec3 RigidBody::position() const {
    if (record_ == nullptr)
        return transform().position();
    return detail::ToGlm(record_->rigid->getWorldTransform().getOrigin());
}

glm::quat RigidBody::rotation() const {
    if (record_ == nullptr)
        return transform().rotation();
    return detail::RotationOf(record_->rigid->getWorldTransform());
}

void RigidBody::SetPosition(const glm::vec3& value) {
    if (!IsFinite(value)) {
        runtime().log().Warning(PhysicsWorld::kLogSource,
                                "a position that is not finite was refused on \"{}\"", gameObject().name());
        return;
    }
    if (record_ == nullptr) {
        transform().SetPosition(value);
        return;
    }
    // Without this, setting the same position every frame would keep a resting body awake and mark
    // it as placed.
    if (value == position())
        return;
    btRigidBody& rigid = *record_->rigid;
    btTransform pose = rigid.getWorldTransform();
    pose.setOrigin(detail::ToBullet(value));
    rigid.setWorldTransform(pose);
    // Bullet keeps a separate interpolation pose, which would otherwise still name the old place.
    rigid.setInterpolationWorldTransform(pose);
    rigid.activate(true);
    // Set only when the pose was changed here, so a refused or equal value leaves the transform in
    // charge.
    record_->placedByApi = true;
}

void RigidBody::SetRotation(const glm::quat& value) {
    // A quaternion of length 0 names no rotation and could not be normalized below.
    if (!IsFinite(value) || glm::length(value) == 0.0f) {
        runtime().log().Warning(PhysicsWorld::kLogSource,
                                "a rotation that is not usable was refused on \"{}\"", gameObject().name());
        return;
    }
    if (record_ == nullptr) {
        transform().SetRotation(value);
        return;
    }
    if (value == rotation())
        return;
    btRigidBody& rigid = *record_->rigid;
    btTransform pose = rigid.getWorldTransform();
    // Scaled to length 1 first: w 2 with x, y and z at 0 becomes w 1, the same rotation.
    pose.setRotation(detail::ToBullet(glm::normalize(value)));
    rigid.setWorldTransform(pose);
    rigid.setInterpolationWorldTransform(pose);
    rigid.activate(true);
    record_->placedByApi = true;
}

glm::vec3 RigidBody::velocity() const {
    return record_ != nullptr ? detail::ToGlm(record_->rigid->getLinearVelocity()) : pendingVelocity_;
}

glm::vec3 RigidBody::angularVelocity() const {
    return record_ != nullptr ? detail::ToGlm(record_->rigid->getAngularVelocity()) : pendingAngularVelocity_;
}

void RigidBody::SetVelocity(const glm::vec3& value) {
    SetVelocityOf(false, value);
}

void RigidBody::SetAngularVelocity(const glm::vec3& value) {
    SetVelocityOf(true, value);
}

void RigidBody::SetVelocityOf(bool angular, const glm::vec3& value) {
    if (!IsFinite(value)) {
        runtime().log().Warning(PhysicsWorld::kLogSource, "{} that is not finite was refused on \"{}\"",
                                angular ? "an angular velocity" : "a velocity", gameObject().name());
        return;
    }
    // The last value given before registration wins, and the getters read it back from the same
    // field.
    if (record_ == nullptr) {
        (angular ? pendingAngularVelocity_ : pendingVelocity_) = value;
        return;
    }
    // Returns before activate, so a sleeping body given the velocity it already has sleeps on.
    if (value == (angular ? angularVelocity() : velocity()))
        return;
    if (angular)
        record_->rigid->setAngularVelocity(detail::ToBullet(value));
    else
        record_->rigid->setLinearVelocity(detail::ToBullet(value));
    record_->rigid->activate(true);
}

void RigidBody::AddForce(const glm::vec3& force) {
    // Dropped without a log; unlike a velocity, a force given before registration is not kept. The
    // test uses the record's kinematic flag, so a change of isKinematic counts only once the
    // record has taken it over.
    if (record_ == nullptr || record_->kinematic || !IsFinite(force) || force == glm::vec3(0.0f))
        return;
    // Bullet sums the forces: 3 and then 4 along x push with 7.
    record_->rigid->applyCentralForce(detail::ToBullet(force));
    record_->rigid->activate(true);
}

bool RigidBody::IsSleeping() const {
    // A body without a record counts as awake, and so does one that Bullet only wants to
    // deactivate.
    return record_ != nullptr && record_->rigid->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::WakeUp() {
    if (record_ != nullptr && !record_->kinematic)
        record_->rigid->activate(true);
}

void RigidBody::OnEnable() {
    PhysicsWorld::Of(runtime()).Add(*this);
}

void RigidBody::OnDisable() {
    // Uses the world noted by Add, since PhysicsWorld::Of would make one if none existed.
    if (world_ != nullptr)
        world_->Remove(*this);
}

void RigidBody::DescribeFields(FieldTable<RigidBody>& fields) {
    fields.Add("mass", &RigidBody::mass);
    fields.Add("useGravity", &RigidBody::useGravity);
    fields.Add("isKinematic", &RigidBody::isKinematic, "Moved by its transform, not by the simulation");
}

} // namespace engine
