#pragma once

#include "Engine/Render/Ray.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Camera;
class RectTransform;
class Transform;

// Conversions between screen points and rectangles. A null camera stands for
// overlay canvases, whose world space is the screen in pixels.
namespace RectTransformUtility {

// The pointer ray through a screen point: from the camera, or straight into
// the screen.
Ray ScreenPointToRay(const Camera* camera, glm::vec2 screenPoint);
glm::vec2 WorldToScreenPoint(const Camera* camera, const glm::vec3& world);

// Where the ray through a screen point meets the rectangle's plane, in world
// space or in the rectangle's local space; false when it misses the plane.
bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                        const Camera* camera, glm::vec3& world);
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screenPoint,
                                        const Camera* camera, glm::vec2& local);
bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screenPoint, const Camera* camera);

// The camera pointer rays into the canvas over `transform` come from (null
// for overlay canvases and outside canvases).
Camera* EventCameraOf(const Transform& transform);

} // namespace RectTransformUtility

} // namespace engine
