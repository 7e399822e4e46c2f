/*
 * Destroys the input entities that carry a Trigger or a Collision, and with a timer does so at
 * most once per frame however often it runs.
 */
#include "Sources/Features/Physics/Systems/CollisionEventsCleanupSystem.h"

#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Generated/Input/InputMatcher.h"

namespace Ostrel {

CollisionEventsCleanupSystem::CollisionEventsCleanupSystem(Contexts& contexts)
    : _contexts(contexts)
    , _group(contexts.input().GetGroup(
          InputMatcher::AnyOf({InputMatcher::Trigger(), InputMatcher::Collision()}))) {}

void CollisionEventsCleanupSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<FrameTimer>());
}

void CollisionEventsCleanupSystem::Execute() {
    // Without a clock every run is a frame of its own.
    if (_frameTimer != nullptr) {
        // With three fixed steps in frame 8, the first run stores 8 and cleans, and the other two
        // return here, leaving the events made in between.
        if (_frameTimer->FrameCount() == _lastCleanedFrame)
            return;
        _lastCleanedFrame = _frameTimer->FrameCount();
    }
    // The loop walks a copied list because destroying entities changes the group.
    _group.GetEntities(_buffer);
    for (InputEntity* entity : _buffer)
        entity->Destroy();
    _buffer.clear();
}

} // namespace Ostrel
