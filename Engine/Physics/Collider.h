#pragma once

#include "Engine/Assets/Fields.h"
#include "Engine/Core/Behaviour.h"

#include <glm/vec3.hpp>

#include <string_view>
#include <utility>

namespace engine {

class PhysicsWorld;
class RigidBody;

namespace detail {
struct ColliderRecord;
struct WorldState;
} // namespace detail

enum class ColliderShape { Sphere, Box, Capsule };

// A volume of the physics world on its object. While it is active and enabled
// it is part of its engine's world: it moves with the body on its object or on
// its nearest ancestor that has one, and stands still (moved only by its
// transform) when there is none. Its size is scaled by the transform's lossy
// scale and its layer is its object's. The fields are read again at every
// step, so changing them between steps takes effect at the next one.
//
// A trigger volume reports overlaps but pushes nothing. Only pairs of which
// at least one collider has a body (kinematic ones count) are reported.
class Collider : public Behaviour {
public:
    bool isTrigger = false;
    glm::vec3 center{0.0f}; // in the object's local space

    virtual ColliderShape shape() const = 0;

    // The body the collider moves with: the one its world attached it to while
    // it is registered, otherwise the enabled body on its object or nearest
    // ancestor; null when there is none.
    RigidBody* attachedRigidbody() const;
    // True while it is part of the world (active and enabled).
    bool isRegistered() const { return record_ != nullptr; }

    static void DescribeFields(FieldTable<Collider>& fields);

protected:
    Collider() = default;
    // A copy keeps the settings only; it joins a world when it is enabled.
    Collider(const Collider& other)
        : Behaviour(other)
        , isTrigger(other.isTrigger)
        , center(other.center) {}

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct detail::WorldState;

    PhysicsWorld* world_ = nullptr;
    detail::ColliderRecord* record_ = nullptr;
};

class SphereCollider final : public Cloneable<SphereCollider, Collider> {
public:
    float radius = 0.5f;

    ColliderShape shape() const override { return ColliderShape::Sphere; }
    static void DescribeFields(FieldTable<SphereCollider>& fields);
};

class BoxCollider final : public Cloneable<BoxCollider, Collider> {
public:
    glm::vec3 size{1.0f}; // full extents along the local axes

    ColliderShape shape() const override { return ColliderShape::Box; }
    static void DescribeFields(FieldTable<BoxCollider>& fields);
};

// The local axis a capsule's length runs along.
enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };
inline constexpr std::pair<std::string_view, CapsuleDirection> kCapsuleDirections[] = {
    {"X", CapsuleDirection::X}, {"Y", CapsuleDirection::Y}, {"Z", CapsuleDirection::Z}};
constexpr const auto& EnumEntries(CapsuleDirection) {
    return kCapsuleDirections;
}

class CapsuleCollider final : public Cloneable<CapsuleCollider, Collider> {
public:
    float radius = 0.5f;
    float height = 2.0f; // end to end, the two caps included
    CapsuleDirection direction = CapsuleDirection::Y;

    ColliderShape shape() const override { return ColliderShape::Capsule; }
    static void DescribeFields(FieldTable<CapsuleCollider>& fields);
};

} // namespace engine
