// The payload of an attack request, copied whole into the AttackRequest component.
#pragma once

#include "Engine/Core/Ref.h"
#include "Sources/Core/Ecs/EngineKinds.h"

#include <glm/vec3.hpp>

namespace Ostrel {

struct AttackData {
    int sourceID{};
    int targetID{};
    int damage{};
    engine::Ref<engine::GameObject> projectileTemplate{};
    float projectileSpeed{};
    float projectileJump{};
    glm::vec3 startOffset{};
    glm::vec3 finishOffset{};
    engine::Ref<engine::GameObject> hitParticle{};

    bool operator==(const AttackData&) const = default;
};

} // namespace Ostrel
