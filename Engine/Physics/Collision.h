#pragma once

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {

class Collider;
class RigidBody;

// One point of a solid contact, in world space. The normal points from the
// other collider towards the one the report is given to; a negative
// separation is a penetration depth.
struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float separation = 0.0f;
};

// The record a collision report hands to the listeners of one side: the other
// side of the contact, as it stood in the step that reported it.
struct Collision {
    Ref<Collider> collider;     // the other collider
    Ref<RigidBody> rigidBody;   // its body, null when it has none
    Ref<GameObject> gameObject; // the other collider's object
    // The other side's velocity minus this side's, at the point of report.
    glm::vec3 relativeVelocity{0.0f};
    // Empty in exit reports.
    std::vector<ContactPoint> contacts;
};

} // namespace engine
