// Values of the physics bridge that components carry.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Ostrel {

// A body's pose at one simulation time.
struct PhysicsSnapshot {
    float time{};
    glm::vec3 position{};
    glm::quat rotation{};

    bool operator==(const PhysicsSnapshot&) const = default;
};

enum class CollisionEventType : int {
    Enter = 0,
    Stay = 1,
    Exit = 2,
};

} // namespace Ostrel
