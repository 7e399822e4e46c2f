/*
 * Finds the game entity beneath a screen point. Layer names become a bit mask, the main camera
 * turns the point into a world ray, and the first collider hit leads through its transform to a
 * scene object and from there to its entity. The functions keep no state: the mask from the first
 * is the filter for the second.
 */
#include "Sources/Features/Physics/PointerRaycast.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Render/Camera.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Generated/ContextsExtensions.h"

namespace Ostrel {

std::uint32_t PointerRaycast::MaskOf(const engine::LayerTable& layers,
                                     const std::vector<std::string>& names) {
    std::uint32_t mask = 0;
    for (const std::string& name : names) {
        const int layer = layers.NameToLayer(name);
        // Each layer is one bit of 32, so an index outside 0 to 31 must not reach the shift. Layer
        // 5 adds 32, and a repeated name sets the same bit again.
        if (layer >= 0 && layer < 32)
            mask |= 1u << static_cast<unsigned>(layer);
    }
    return mask;
}

GameEntity* PointerRaycast::EntityUnderPointer(Contexts& contexts, const engine::PhysicsWorld& world,
                                               glm::vec2 screenPoint, std::uint32_t layerMask) {
    MetaContext& meta = contexts.meta();
    const engine::Camera* camera = meta.hasMainCamera() ? meta.mainCamera().value.Get() : nullptr;
    // A mask of 0 can match no layer, so no ray is cast.
    if (camera == nullptr || layerMask == 0)
        return nullptr;
    const engine::Ray ray = camera->ScreenPointToRay(screenPoint);
    // Enemies and hidden objects are trigger volumes (they detect the ship without pushing it),
    // and a tap must still find them.
    const auto hit =
        world.Raycast(ray.origin, ray.direction, kMaxDistance, layerMask, engine::QueryTriggers::Collide);
    engine::Transform* transform = hit ? hit->transform.Get() : nullptr;
    if (transform == nullptr)
        return nullptr;
    return ContextsExtensions::GetEntityWithSceneObject(
        contexts.game(), engine::Ref<engine::GameObject>(&transform->gameObject()));
}

} // namespace Ostrel
