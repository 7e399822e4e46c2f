/*
 * Draws a red sphere and arrow near each chunk, looking the chunks up again on every call, so no
 * pointer to them is kept between frames.
 */
#include "Sources/Features/Levels/Debug/DebugShowCameraViewDirection.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Render/DebugDraw.h"
#include "Sources/Features/Levels/Debug/GizmoDrawArrow.h"

#include <vector>

namespace Ostrel {
namespace {

constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};

void DrawMarker(engine::DebugDraw& draw, const glm::vec3& at) {
    // A chunk at (10, 0, 40) gets its marker at (10, 15, 25).
    const glm::vec3 position = at + glm::vec3(0.0f, 15.0f, -15.0f);
    // A sphere as its three great circles.
    draw.PushColor(kRed);
    draw.Circle(position, {1.0f, 0.0f, 0.0f}, 0.5f);
    draw.Circle(position, {0.0f, 1.0f, 0.0f}, 0.5f);
    draw.Circle(position, {0.0f, 0.0f, 1.0f}, 0.5f);
    draw.PopColor();
    // The colour is passed explicitly because the pushed one is already popped. The arrow follows
    // world +z, whatever the chunk's rotation.
    GizmoDrawArrow::ForGizmo(draw, position, glm::vec3(0.0f, 0.0f, 3.0f), kRed, 1.0f, 20.0f);
}

} // namespace

void DebugShowCameraViewDirection::Inject(engine::InjectContext& context) {
    _draw = context.TryResolve<engine::DebugDraw>();
}

void DebugShowCameraViewDirection::DrawMarkers() {
    // Without a bound recorder the pointer stays null and drawing is skipped.
    if (_draw == nullptr) {
        return;
    }
    const engine::GameObject* chunks = runtime().Find(kChunksName);
    if (chunks == nullptr || chunks->transform().childCount() == 0) {
        DrawMarker(*_draw, glm::vec3(0.0f));
        return;
    }
    for (const engine::Transform* child : chunks->transform().children()) {
        DrawMarker(*_draw, child->position());
    }
}

} // namespace Ostrel
