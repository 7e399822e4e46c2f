/*
 * Turns collider components into Bullet shapes and poses. ReadParams takes a snapshot of what
 * decides a shape, MakeShape builds from that snapshot alone, and WorldPoseOf and RelativePose
 * work out where it sits. Scale is built into the dimensions, so a changed scale needs a new
 * shape.
 */
#include "Engine/Physics/Internal/Shapes.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Physics/Internal/BulletConversions.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {

constexpr float kMinimumSize = 1e-4f;

// Keeps sizes above zero: -2 becomes 2 and 0 becomes 0.0001.
float Positive(float value) {
    return std::max(std::abs(value), kMinimumSize);
}

} // namespace

ShapeParams ReadParams(const Collider& collider) {
    ShapeParams params;
    params.shape = collider.shape();
    params.scale = collider.transform().lossyScale();
    params.trigger = collider.isTrigger;
    // The casts are unchecked and rely on shape() naming the concrete class.
    switch (params.shape) {
    case ColliderShape::Sphere:
        params.dimensions = {static_cast<const SphereCollider&>(collider).radius, 0.0f, 0.0f};
        break;
    case ColliderShape::Box:
        params.dimensions = static_cast<const BoxCollider&>(collider).size;
        break;
    case ColliderShape::Capsule: {
        const auto& capsule = static_cast<const CapsuleCollider&>(collider);
        // The axis travels as a float in the third slot; MakeShape turns it back into an index.
        params.dimensions = {capsule.radius, capsule.height, static_cast<float>(capsule.direction)};
        break;
    }
    }
    return params;
}

std::unique_ptr<btCollisionShape> MakeShape(const ShapeParams& params) {
    const glm::vec3 scale = glm::abs(params.scale);
    switch (params.shape) {
    case ColliderShape::Sphere: {
        // A sphere cannot stretch, so the largest scale counts: radius 0.5 at scale (1, -3, 2)
        // gives 1.5.
        const float largest = std::max({scale.x, scale.y, scale.z});
        return std::make_unique<btSphereShape>(Positive(params.dimensions.x * largest));
    }
    case ColliderShape::Box: {
        // Bullet takes half extents: size (2, 1, 4) at scale (1, 2, 1) gives (1, 1, 2).
        const glm::vec3 half = glm::abs(params.dimensions * scale) * 0.5f;
        return std::make_unique<btBoxShape>(btVector3(Positive(half.x), Positive(half.y), Positive(half.z)));
    }
    case ColliderShape::Capsule: {
        const int axis = std::clamp(static_cast<int>(params.dimensions.z), 0, 2);
        // Along y, radius 0.5 and height 2 at scale (2, 3, 1) give radius 1, length 6 and a
        // straight part of 4. A length shorter than both caps leaves 0, a sphere.
        const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
        const float radius = Positive(params.dimensions.x * across);
        const float length = std::abs(params.dimensions.y * scale[axis]);
        // The library's capsule height is the straight part between the caps.
        const float straight = std::max(length - 2.0f * radius, 0.0f);
        if (axis == 0)
            return std::make_unique<btCapsuleShapeX>(radius, straight);
        if (axis == 2)
            return std::make_unique<btCapsuleShapeZ>(radius, straight);
        return std::make_unique<btCapsuleShape>(radius, straight);
    }
    }
    return std::make_unique<btSphereShape>(kMinimumSize);
}

void WorldPoseOf(const Collider& collider, glm::vec3& position, glm::quat& rotation) {
    const Transform& transform = collider.transform();
    rotation = transform.rotation();
    position = transform.position();
    // The centre is scaled, then rotated: (1, 0, 0) at scale (2, 1, 1), turned 90 degrees about z,
    // adds (0, 2, 0).
    if (collider.center != glm::vec3(0.0f))
        position += rotation * (collider.center * transform.lossyScale());
}

void RelativePose(const glm::vec3& basePosition, const glm::quat& baseRotation, glm::vec3& position,
                  glm::quat& rotation) {
    // With a base at (1, 0, 0) turned 90 degrees about z, the world position (1, 2, 0) becomes (2,
    // 0, 0).
    const glm::quat inverse = glm::inverse(baseRotation);
    position = inverse * (position - basePosition);
    rotation = inverse * rotation;
}

} // namespace engine::detail
