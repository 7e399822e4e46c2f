/*
 * Keeps touches Active long enough for a fixed step to see them, even if they end in a frame
 * without one. Active is recomputed on each pass from the press state and a flag.
 */
#include "Sources/Features/Input/Systems/TouchActivitySystem.h"

#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Generated/Input/InputMatcher.h"

namespace Ostrel {

TouchActivitySystem::TouchActivitySystem(Contexts& contexts)
    : _touches(contexts.input().GetGroup(InputMatcher::TouchId())) {
    _buffer.reserve(16);
}

void TouchActivitySystem::Execute() {
    _touches.GetEntities(_buffer);
    for (InputEntity* entity : _buffer) {
        if (!entity->hasTouchInternalData())
            continue;
        TouchInternalData& data = *entity->touchInternalData().value;
        const bool active = data.isPressed || data.wasPressedThisFrame || data.wasReleasedThisFrame ||
                            data.awaitsInputConsume;
        entity->isActive(active);
        // The flag holds Active on in later passes until InputResetSystem clears it.
        if (active)
            data.awaitsInputConsume = true;
    }
    _buffer.clear();
}

} // namespace Ostrel
