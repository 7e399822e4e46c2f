/*
 * Ends the lifetime of per-step gesture results on all touches and on the input context. It also
 * clears the two flags that carry a touch across frames without a fixed step, so it has to run
 * after the readers of those results.
 */
#include "Sources/Features/Input/Systems/InputResetSystem.h"

#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Generated/Input/InputMatcher.h"

namespace Ostrel {

InputResetSystem::InputResetSystem(Contexts& contexts)
    : _contexts(contexts)
    , _touches(contexts.input().GetGroup(InputMatcher::TouchId())) {
    _buffer.reserve(16);
}

void InputResetSystem::Execute() {
    _touches.GetEntities(_buffer);
    for (InputEntity* entity : _buffer) {
        entity->isTap(false);
        entity->isSlowTap(false);
        if (entity->hasSwipe())
            entity->RemoveSwipe();
        if (entity->hasPressed())
            entity->RemovePressed();
        if (entity->hasReleased())
            entity->RemoveReleased();
        if (entity->hasDrag())
            entity->RemoveDrag();
        if (entity->hasTouchInternalData()) {
            TouchInternalData& data = *entity->touchInternalData().value;
            // With this cleared, the next TouchActivitySystem pass drops Active unless the touch
            // is still down or has just changed.
            data.awaitsInputConsume = false;
            data.pressAwaitsFixedStep = false;
        }
    }
    _buffer.clear();
    InputContext& input = _contexts.input();
    if (input.hasMultiTap())
        input.RemoveMultiTap();
}

} // namespace Ostrel
