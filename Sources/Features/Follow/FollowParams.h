// How an object follows a target; copied whole into the Follow component.
#pragma once

#include "Engine/Core/Ref.h"
#include "Sources/Core/Ecs/EngineKinds.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Ostrel {

struct FollowParams {
    engine::Ref<engine::Transform> target{};
    bool copyPosition{};
    bool copyRotation{};
    bool copyScale{};
    bool preferFollowingWithEcsComponents{};
    glm::quat rotationOffset{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 positionOffset{};

    // Applies the parameters to the follower; nothing while the target is missing or destroyed.
    void Follow(engine::Transform& follower) const;

    bool operator==(const FollowParams&) const = default;
};

} // namespace Ostrel
