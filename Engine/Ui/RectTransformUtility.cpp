/*
 * Maps points between the screen, the world and a rectangle's plane. A screen point becomes a ray,
 * the ray is met with the plane through the rectangle's pivot, and the hit is taken into local
 * space and tested against the rectangle. A null camera stands for overlay drawing, where screen
 * and world share x and y.
 */
#include "Engine/Ui/RectTransformUtility.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace engine {

namespace {
// Far enough in front of any overlay content.
constexpr float kOverlayRayStart = -1.0e4f;
} // namespace

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, glm::vec2 screenPoint) {
    if (camera)
        return camera->ScreenPointToRay(screenPoint);
    return {glm::vec3(screenPoint, kOverlayRayStart), glm::vec3(0.0f, 0.0f, 1.0f)};
}

glm::vec2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const glm::vec3& world) {
    if (camera)
        return glm::vec2(camera->WorldToScreenPoint(world));
    return glm::vec2(world);
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                              glm::vec2 screenPoint, const Camera* camera,
                                                              glm::vec3& world) {
    const Ray ray = ScreenPointToRay(camera, screenPoint);
    const Transform& transform = rect.transform();
    const glm::vec3 origin = transform.position();
    const glm::vec3 normal = transform.rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    const float facing = glm::dot(ray.direction, normal);
    // A ray along the plane has no single hit; the output stays unwritten then.
    if (std::fabs(facing) < 1e-9f)
        return false;
    // The sign of the normal cancels out, so the rectangle is hit from behind too: an overlay ray
    // from z -10000 meets a plane at z 0 at distance 10000 whether the normal is +z or -z.
    const float distance = glm::dot(origin - ray.origin, normal) / facing;
    world = ray.GetPoint(distance);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              glm::vec2 screenPoint, const Camera* camera,
                                                              glm::vec2& local) {
    glm::vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world))
        return false;
    local = glm::vec2(rect.transform().InverseTransformPoint(world));
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint,
                                                        const Camera* camera) {
    glm::vec2 local;
    // Both sides use the space with the pivot at the origin, so no shift is needed.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) &&
           rect.rect().Contains(local);
}

Camera* RectTransformUtility::EventCameraOf(const Transform& transform) {
    for (const Transform* t = &transform; t; t = t->parent()) {
        // Disabled canvases are passed over, and the root canvas of the nearest active one decides
        // the camera.
        if (Canvas* canvas = t->gameObject().GetComponent<Canvas>(); canvas && canvas->isActiveAndEnabled())
            return canvas->rootCanvas().eventCamera();
    }
    return nullptr;
}

} // namespace engine
