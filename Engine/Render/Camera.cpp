/*
 * Converts points between world, viewport and screen space and builds rays from viewport or screen
 * points. Viewport x and y run from 0 to 1 across the camera's rectangle, and z carries the depth
 * along the view. The world conversions and the rays share HalfExtents, while the screen
 * conversions go through pixelRect, which depends on the screen received in Inject. Render draws
 * nothing itself: it adds an entry with frame, target, position and direction to renders_.
 */
#include "Engine/Render/Camera.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Device/Screen.h"
#include "Engine/Di/DiContainer.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace engine {
namespace {

constexpr float kMinDepth = 1e-6f;

// Keeps a division by a depth finite for points on the camera's plane.
float SafeDepth(float z) {
    // Keeps the sign, so a point just behind the camera stays behind it: -1e-7 becomes -1e-6 and 0
    // becomes 1e-6.
    return std::fabs(z) < kMinDepth ? std::copysign(kMinDepth, z) : z;
}

} // namespace

void Camera::DescribeFields(FieldTable<Camera>& fields) {
    fields.Add("orthographic", &Camera::orthographic);
    fields.AddChecked(
        "fieldOfView", &Camera::fieldOfView, [](float v) { return v > 0.0f && v < 180.0f; },
        "a vertical field of view in degrees above 0 and below 180");
    fields.AddChecked(
        "orthographicSize", &Camera::orthographicSize, [](float v) { return v > 0.0f; },
        "half the view's height in world units, above 0");
    fields.AddChecked(
        "nearClipPlane", &Camera::nearClipPlane, [](float v) { return v >= 0.0f; },
        "a distance of 0 or more");
    fields.AddChecked(
        "farClipPlane", &Camera::farClipPlane, [](float v) { return v > 0.0f; }, "a distance above 0");
    fields.AddChecked(
        "rect", &Camera::rect, [](const Rect& r) { return r.width >= 0.0f && r.height >= 0.0f; },
        "a viewport rectangle with a width and height of 0 or more");
}

// Returns the first active and enabled camera with the tag, in the order FindObjectsOfType gives,
// or null if there is none.
Camera* Camera::main(const Runtime& runtime) {
    for (Camera* camera : runtime.FindObjectsOfType<Camera>()) {
        if (camera->isActiveAndEnabled() && camera->gameObject().CompareTag(kMainCameraTag))
            return camera;
    }
    return nullptr;
}

void Camera::Render() {
    if (targetTexture) {
        targetTexture->CountRender();
    }
    renders_.push_back({runtime().time().frameCount(), targetTexture, transform().position(), forward()});
}

void Camera::Inject(InjectContext& context) {
    // If no screen can be resolved, the camera keeps the one it had.
    if (const Screen* screen = context.TryResolve<Screen>())
        SetScreen(screen);
}

glm::vec3 Camera::forward() const {
    return transform().forward();
}

glm::vec2 Camera::ScreenSize() const {
    // Without a screen a size of 1 by 1 stands in, so the conversions still have something to work
    // with.
    return screen_ != nullptr ? screen_->size() : glm::vec2(1.0f);
}

Rect Camera::pixelRect() const {
    return rect.Scaled(ScreenSize());
}

float Camera::aspect() const {
    const Rect pixels = pixelRect();
    // An empty rectangle counts as square, which avoids dividing by zero and keeps HalfExtents
    // above zero in width.
    return pixels.width > 0.0f && pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

// Half the view's width and height: fixed for an orthographic camera, measured at depth 1 for a
// perspective one. A field of view of 90 degrees with an aspect of 2 gives (2, 1).
glm::vec2 Camera::HalfExtents() const {
    const float halfHeight = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * math::kDeg2Rad);
    return {halfHeight * aspect(), halfHeight};
}

// Dividing by depth brings a perspective point onto the plane at depth 1. With half extents (2,
// 1), the local point (2, 0, 2) becomes (1, 0), then 0.5 of the half width, and ends as (0.75,
// 0.5, 2). A negative z in the result means the point is behind the camera.
glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const Transform& pose = transform();
    const glm::vec3 local = glm::inverse(pose.rotation()) * (world - pose.position());
    glm::vec2 plane(local.x, local.y);
    if (!orthographic)
        plane /= SafeDepth(local.z);
    const glm::vec2 ndc = plane / HalfExtents();
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, local.z};
}

// Undoes WorldToViewportPoint, so viewport.z must be a depth. With half extents (2, 1), (0.75,
// 0.5, 2) leads back to the local point (2, 0, 2). At depth 0 a perspective camera returns its own
// position for any x and y.
glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const glm::vec2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
    glm::vec2 plane = ndc * HalfExtents();
    if (!orthographic)
        plane *= viewport.z;
    const Transform& pose = transform();
    return pose.position() + pose.rotation() * glm::vec3(plane, viewport.z);
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    const Rect pixels = pixelRect();
    // A rectangle without width or height gives 0 on that axis instead of dividing by zero.
    const float x = pixels.width > 0.0f ? (screen.x - pixels.x) / pixels.width : 0.0f;
    const float y = pixels.height > 0.0f ? (screen.y - pixels.y) / pixels.height : 0.0f;
    return {x, y, screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    const Rect pixels = pixelRect();
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
    const Transform& pose = transform();
    const glm::vec2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
    // The ray starts on the near plane, not at the camera's position.
    const glm::vec3 origin = ViewportToWorldPoint({viewport, nearClipPlane});
    if (orthographic)
        return {origin, pose.forward()};
    // Perspective rays spread out through the point at depth 1, whereas orthographic ones all run
    // along the camera's forward direction.
    const glm::vec3 local(ndc * HalfExtents(), 1.0f);
    return {origin, glm::normalize(pose.rotation() * local)};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    // The depth of 0 is only a filler, since just x and y are passed on.
    const glm::vec3 viewport = ScreenToViewportPoint({screen, 0.0f});
    return ViewportPointToRay({viewport.x, viewport.y});
}

} // namespace engine
