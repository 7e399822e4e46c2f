#pragma once

#include "Engine/Core/Ref.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class GraphicRaycaster;

// One graphic under a screen point.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;              // the graphic's own canvas
    Ref<GraphicRaycaster> raycaster; // the raycaster of that canvas
    int layer = 0;                   // the object's layer
    int sortingOrder = 0;            // the sorting order the graphic draws with
    int depth = 0;                   // draw order across all canvases (higher is on top)
    float distance = 0.0f;           // along the pointer ray, in world units
    glm::vec2 screenPosition{0.0f};
    glm::vec3 worldPosition{0.0f};
};

} // namespace engine
