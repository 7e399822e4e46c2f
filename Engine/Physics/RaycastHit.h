#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class RigidBody;

// Whether a query sees trigger colliders.
enum class QueryTriggers { Ignore, Collide };

// The nearest collider a ray met.
struct RaycastHit {
    Ref<Collider> collider;
    Ref<Transform> transform; // the collider's own transform
    Ref<RigidBody> rigidBody; // the body the collider moves with, null when none
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f; // from the ray's origin, in world units
};

} // namespace engine
