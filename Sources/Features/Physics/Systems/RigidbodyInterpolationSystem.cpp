/*
 * Places the transforms of interpolated entities between their two stored physics poses. The
 * fraction comes from the frame timer, which Inject or Init must supply before Execute, and the
 * blending itself is done by ShowInterpolatedPose. Only the transform changes, so the snapshots
 * stay exact for the next step.
 */
#include "Sources/Features/Physics/Systems/RigidbodyInterpolationSystem.h"

#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/Physics/PhysicsConsts.h"
#include "Sources/Features/Physics/Utils/PoseInterpolation.h"
#include "Sources/Generated/Game/GameMatcher.h"

namespace Ostrel {

RigidbodyInterpolationSystem::RigidbodyInterpolationSystem(Contexts& contexts)
    : _contexts(contexts)
    , _group(contexts.game().GetGroup(GameMatcher::AllOf(
          {GameMatcher::Interpolated(), GameMatcher::Transform(), GameMatcher::PhysicsSnapshot()}))) {
    _buffer.reserve(PhysicsConsts::InterpolationInternalBufferCapacity);
}

void RigidbodyInterpolationSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<FrameTimer>());
}

void RigidbodyInterpolationSystem::Execute() {
    // Read once so that all entities are shown at the same moment: with 0.25, one going from x = 2
    // to x = 4 appears at 2.5.
    const float a = _frameTimer->Interpolation();
    _group.GetEntities(_buffer);
    for (GameEntity* entity : _buffer) {
        if (engine::Transform* transform = entity->transform().instance.Get()) {
            const auto& snapshot = entity->physicsSnapshot();
            ShowInterpolatedPose(*transform, snapshot.previous, snapshot.current, a);
        }
    }
    _buffer.clear();
}

} // namespace Ostrel
