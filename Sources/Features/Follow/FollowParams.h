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
    glm::quat rotationOffset{};
    glm::vec3 positionOffset{};

    bool operator==(const FollowParams&) const = default;
};

} // namespace Ostrel
