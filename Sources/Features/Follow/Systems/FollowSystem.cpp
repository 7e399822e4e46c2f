/*
 * Moves each entity that has both Follow and Transform towards its target. Execute takes the
 * group's entities into a buffer and picks one of two paths for each: writing the components, or
 * FollowParams::Follow on the engine transform. Both paths use the same offsets and do nothing
 * while the target is gone.
 */
#include "Sources/Features/Follow/Systems/FollowSystem.h"

#include "Engine/Core/Transform.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Generated/Game/GameMatcher.h"

namespace Ostrel {

FollowSystem::FollowSystem(Contexts& contexts)
    : _group(
          contexts.game().GetGroup(GameMatcher::AllOf({GameMatcher::Follow(), GameMatcher::Transform()}))) {}

void FollowSystem::Execute() {
    // The buffer is a member so that its capacity is reused from step to step.
    _buffer.clear();
    _group.GetEntities(_buffer);
    for (GameEntity* entity : _buffer) {
        const FollowParams& params = entity->follow().value;
        // An entity that prefers components but has no Position falls through to the transform
        // path.
        if (params.preferFollowingWithEcsComponents && entity->hasPosition()) {
            FollowWithComponents(*entity);
        } else if (engine::Transform* own = entity->transform().instance.Get()) {
            params.Follow(*own);
        }
    }
    // Drops the pointers, so none is held between steps, when entities may be destroyed.
    _buffer.clear();
}

void FollowSystem::FollowWithComponents(GameEntity& entity) {
    const FollowParams& params = entity.follow().value;
    engine::Transform* followed = params.target.Get();
    if (followed == nullptr)
        return;
    if (params.copyPosition)
        entity.position().value = followed->position() + params.positionOffset;
    // Without Rotation there is nothing to write the rotation into.
    if (params.copyRotation && entity.hasRotation())
        entity.rotation().value = followed->rotation() * params.rotationOffset;
    // Scale goes to the engine transform on this path too; if that is gone, only the scale is
    // skipped.
    if (params.copyScale) {
        if (engine::Transform* own = entity.transform().instance.Get())
            own->SetLocalScale(followed->localScale());
    }
}

} // namespace Ostrel
