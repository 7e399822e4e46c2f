#pragma once

#include "Engine/Render/Internal/CanvasBatch.h"

namespace engine {
class Camera;
class DebugDraw;
} // namespace engine

namespace engine::detail {

// Appends this frame's debug drawing as seen through `camera`, in screen
// pixels: outlines and polylines as lines `lineWidth` pixels wide, solid
// circles filled. Parts behind the camera are left out; labels are not drawn yet.
void AppendDebugDraw(const DebugDraw& debugDraw, const Camera& camera, float lineWidth, CanvasBatch& batch);

} // namespace engine::detail
