#include "Sources/Features/Input/Systems/DragInputDetectionSystem.h"

#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/Input/Configs/InputConfig.h"
#include "Sources/Features/Input/GestureMath.h"
#include "Sources/Generated/Input/InputMatcher.h"

namespace Ostrel {

DragInputDetectionSystem::DragInputDetectionSystem(Contexts& contexts)
    : _touches(contexts.input().GetGroup(InputMatcher::TouchId())) {
    _buffer.reserve(16);
}

void DragInputDetectionSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<InputConfig>(), context.Resolve<FrameTimer>());
}

void DragInputDetectionSystem::Init(InputConfig& inputConfig, FrameTimer& frameTimer) {
    _inputConfig = &inputConfig;
    _frameTimer = &frameTimer;
}

void DragInputDetectionSystem::Execute() {
    if (_inputConfig == nullptr)
        return;
    _touches.GetEntities(_buffer);
    for (InputEntity* entity : _buffer) {
        if (!entity->hasTouchInternalData())
            continue;
        const TouchInternalData& data = *entity->touchInternalData().value;
        if (!(data.isPressed || data.wasReleasedThisFrame) || data.inputQueue.size() < 2)
            break; // the pass ends at the first touch without a stroke
        const glm::vec2 moved = data.inputQueue[0].position - data.inputQueue[1].position;
        const glm::vec2 inches(GestureMath::Ratio(moved.x, data.dpi), GestureMath::Ratio(moved.y, data.dpi));
        const glm::vec2 sum = entity->hasDrag() ? entity->drag().value : glm::vec2(0.0f);
        entity->ReplaceDrag(sum + inches);
    }
    _buffer.clear();
}

} // namespace Ostrel
