// The entity a tap points at: a ray from the main camera through a screen point.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <vector>

class Contexts;
class GameEntity;

namespace engine {
class LayerTable;
class PhysicsWorld;
} // namespace engine

namespace Ostrel {

struct PointerRaycast {
    static constexpr float kMaxDistance = 100.0f;

    // The mask of the named layers; a name the project does not define adds nothing.
    static std::uint32_t MaskOf(const engine::LayerTable& layers, const std::vector<std::string>& names);
    // The game entity of the scene object owning the collider hit first by the
    // ray from the meta main camera through the screen point, within
    // kMaxDistance and on the mask's layers; null without a camera, a hit or an entity.
    static GameEntity* EntityUnderPointer(Contexts& contexts, const engine::PhysicsWorld& world,
                                          glm::vec2 screenPoint, std::uint32_t layerMask);
};

} // namespace Ostrel
