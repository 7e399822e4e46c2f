/*
 * Translates a touch's raw press state into components for the fixed step, then classifies a
 * release by its duration. Press and release are handled first, followed by the taps. The
 * multi-tap count and last tap time live on the input context, so taps of different fingers
 * continue the same series.
 */
#include "Sources/Features/Input/Systems/TapInputDetectionSystem.h"

#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/Input/Configs/InputConfig.h"

#include <algorithm>

namespace Ostrel {

bool TapInputDetectionSystem::Visit(InputEntity& entity, TouchInternalData& data) {
    DetectPressAndRelease(entity, data);
    DetectTaps(entity, data);
    return true;
}

void TapInputDetectionSystem::DetectPressAndRelease(InputEntity& entity, const TouchInternalData& data) {
    const bool unseenPress = data.pressAwaitsFixedStep;
    if (data.isPressed) {
        if (entity.hasReleased())
            entity.RemoveReleased();
        entity.ReplacePressed({data.pressStartPosition, data.inputPosition, data.pressStartTime,
                               data.wasPressedThisFrame || unseenPress});
    }
    if (data.wasReleasedThisFrame) {
        // A press that no fixed step has seen is kept beside the release; otherwise Pressed is
        // removed.
        if (unseenPress)
            entity.ReplacePressed({data.pressStartPosition, data.inputPosition, data.pressStartTime, true});
        else if (entity.hasPressed())
            entity.RemovePressed();
        entity.ReplaceReleased({data.pressStartPosition, data.inputPosition, data.pressDuration});
    }
}

void TapInputDetectionSystem::DetectTaps(InputEntity& entity, const TouchInternalData& data) {
    if (!data.wasReleasedThisFrame)
        return;
    // Slow tap and tap are tested separately. With a slow minimum of 0.3 and a tap maximum of 0.5,
    // a press of 0.4 sets both.
    if (data.pressDuration >= _inputConfig->slowTapMinDuration)
        entity.isSlowTap(true);
    if (data.pressDuration > _inputConfig->tapMaxDuration)
        return;
    InputContext& input = _contexts.input();
    const float now = _frameTimer->UnscaledTime();
    // Compared with the tap before; the very first tap only records its time.
    if (input.hasLastTapTime() && input.hasInputInternalData()) {
        InputInternalData& internal = *input.inputInternalData().value;
        const float elapsed = now - input.lastTapTime().value;
        if (elapsed > _inputConfig->maxDelayBetweenMultiTaps) {
            internal.currentTapsCounter = 1;
        } else {
            // The first tap leaves the counter alone, so the lower limit of 2 makes the second tap
            // count correctly; a third in time gives 3.
            internal.currentTapsCounter = std::max(internal.currentTapsCounter + 1, 2);
            input.ReplaceMultiTap(internal.currentTapsCounter);
        }
    }
    entity.isTap(true);
    input.ReplaceLastTapTime(now);
}

} // namespace Ostrel
