/*
 * Turns the gap between a touch's two newest samples into inches and adds it to the touch's
 * running Drag.
 */
#include "Sources/Features/Input/Systems/DragInputDetectionSystem.h"

#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Input/GestureMath.h"

namespace Ostrel {

bool DragInputDetectionSystem::Visit(InputEntity& entity, TouchInternalData& data) {
    if (!(data.isPressed || data.wasReleasedThisFrame) || data.inputQueue.size() < 2)
        return false; // the pass ends at the first touch without a stroke
    const glm::vec2 moved = data.inputQueue[0].position - data.inputQueue[1].position;
    // Moving from x 100 to 136 at 72 dpi adds 0.5; moving back adds -0.5.
    const glm::vec2 inches(GestureMath::Ratio(moved.x, data.dpi), GestureMath::Ratio(moved.y, data.dpi));
    const glm::vec2 sum = entity.hasDrag() ? entity.drag().value : glm::vec2(0.0f);
    entity.ReplaceDrag(sum + inches);
    return true;
}

} // namespace Ostrel
