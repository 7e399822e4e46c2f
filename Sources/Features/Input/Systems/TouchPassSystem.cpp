/*
 * Provides the shared loop for systems that process touches one at a time. Execute hands each
 * touch that has internal data to the derived class's Visit, which can stop the loop by returning
 * false. Without injected settings it does nothing.
 */
#include "Sources/Features/Input/Systems/TouchPassSystem.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/Input/Configs/InputConfig.h"
#include "Sources/Generated/Input/InputMatcher.h"

namespace Ostrel {

TouchPassSystem::TouchPassSystem(Contexts& contexts)
    : _contexts(contexts)
    , _touches(contexts.input().GetGroup(InputMatcher::TouchId())) {
    _buffer.reserve(16);
}

void TouchPassSystem::Inject(engine::InjectContext& context) {
    engine::Runtime* runtime = context.TryResolve<engine::Runtime>();
    // The runtime is optional, so the log may be null, while the configuration and timer are
    // resolved as required.
    Init(context.Resolve<InputConfig>(), context.Resolve<FrameTimer>(), runtime ? &runtime->log() : nullptr);
}

void TouchPassSystem::Init(InputConfig& inputConfig, FrameTimer& frameTimer, engine::Log* log) {
    _inputConfig = &inputConfig;
    _frameTimer = &frameTimer;
    _log = log;
}

void TouchPassSystem::Execute() {
    if (_inputConfig == nullptr)
        return;
    // A copy: the visits add and remove components of the touches.
    _touches.GetEntities(_buffer);
    for (InputEntity* entity : _buffer) {
        // Touches without data are passed over and do not end the loop.
        if (entity->hasTouchInternalData() && !Visit(*entity, *entity->touchInternalData().value))
            break;
    }
    _buffer.clear();
}

} // namespace Ostrel
