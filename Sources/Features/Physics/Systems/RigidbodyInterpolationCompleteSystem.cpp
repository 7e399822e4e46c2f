/*
 * Moves each interpolated entity's transform to the current pose of its snapshot, replacing the
 * in-between pose that RigidbodyInterpolationSystem left there for display. Snapshots are only
 * read here, so running it twice in a row gives the same result.
 */
#include "Sources/Features/Physics/Systems/RigidbodyInterpolationCompleteSystem.h"

#include "Engine/Core/Transform.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Physics/PhysicsConsts.h"
#include "Sources/Generated/Game/GameMatcher.h"

namespace Ostrel {

// NotSimulated entities are left out, so this system does not touch their transforms.
RigidbodyInterpolationCompleteSystem::RigidbodyInterpolationCompleteSystem(Contexts& contexts)
    : _contexts(contexts)
    , _group(
          contexts.game().GetGroup(GameMatcher::AllOf({GameMatcher::Interpolated(), GameMatcher::Transform(),
                                                       GameMatcher::PhysicsSnapshot()})
                                       .NoneOf({GameMatcher::NotSimulated()}))) {
    _buffer.reserve(PhysicsConsts::InterpolationInternalBufferCapacity);
}

void RigidbodyInterpolationCompleteSystem::Execute() {
    _group.GetEntities(_buffer);
    for (GameEntity* entity : _buffer) {
        // The component may hold a reference whose transform is gone; that entity is skipped.
        if (engine::Transform* transform = entity->transform().instance.Get()) {
            const PhysicsSnapshot& current = entity->physicsSnapshot().current;
            transform->SetPositionAndRotation(current.position, current.rotation);
        }
    }
    _buffer.clear();
}

} // namespace Ostrel
