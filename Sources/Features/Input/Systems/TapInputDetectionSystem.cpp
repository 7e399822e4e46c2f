#include "Sources/Features/Input/Systems/TapInputDetectionSystem.h"

#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/Input/Configs/InputConfig.h"
#include "Sources/Generated/Input/InputMatcher.h"

#include <algorithm>

namespace Ostrel {

TapInputDetectionSystem::TapInputDetectionSystem(Contexts& contexts)
    : _contexts(contexts)
    , _touches(contexts.input().GetGroup(InputMatcher::TouchId())) {
    _buffer.reserve(16);
}

void TapInputDetectionSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<InputConfig>(), context.Resolve<FrameTimer>());
}

void TapInputDetectionSystem::Init(InputConfig& inputConfig, FrameTimer& frameTimer) {
    _inputConfig = &inputConfig;
    _frameTimer = &frameTimer;
}

void TapInputDetectionSystem::Execute() {
    if (_inputConfig == nullptr)
        return;
    _touches.GetEntities(_buffer);
    for (InputEntity* entity : _buffer) {
        if (!entity->hasTouchInternalData())
            continue;
        DetectPressAndRelease(*entity);
        DetectTaps(*entity);
    }
    _buffer.clear();
}

void TapInputDetectionSystem::DetectPressAndRelease(InputEntity& entity) {
    const TouchInternalData& data = *entity.touchInternalData().value;
    const bool unseenPress = data.pressAwaitsFixedStep;
    if (data.isPressed) {
        if (entity.hasReleased())
            entity.RemoveReleased();
        entity.ReplacePressed({data.pressStartPosition, data.inputPosition, data.pressStartTime,
                               data.wasPressedThisFrame || unseenPress});
    }
    if (data.wasReleasedThisFrame) {
        if (unseenPress)
            entity.ReplacePressed({data.pressStartPosition, data.inputPosition, data.pressStartTime, true});
        else if (entity.hasPressed())
            entity.RemovePressed();
        entity.ReplaceReleased({data.pressStartPosition, data.inputPosition, data.pressDuration});
    }
}

void TapInputDetectionSystem::DetectTaps(InputEntity& entity) {
    const TouchInternalData& data = *entity.touchInternalData().value;
    if (!data.wasReleasedThisFrame)
        return;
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
            internal.currentTapsCounter = std::max(internal.currentTapsCounter + 1, 2);
            input.ReplaceMultiTap(internal.currentTapsCounter);
        }
    }
    entity.isTap(true);
    input.ReplaceLastTapTime(now);
}

} // namespace Ostrel
