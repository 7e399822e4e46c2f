/*
 * Copies the chosen parts of a target's transform to a follower, each under its own switch.
 */
#include "Sources/Features/Follow/FollowParams.h"

#include "Engine/Core/Transform.h"

namespace Ostrel {

void FollowParams::Follow(engine::Transform& follower) const {
    engine::Transform* followed = target.Get();
    if (followed == nullptr)
        return;
    // The offset is added without being rotated: a target at (1, 0, 0) with offset (0, 2, 0) gives
    // (1, 2, 0) whichever way the target faces.
    if (copyPosition)
        follower.SetPosition(followed->position() + positionOffset);
    // The offset multiplies from the right, so it turns about the target's own axes.
    if (copyRotation)
        follower.SetRotation(followed->rotation() * rotationOffset);
    if (copyScale)
        follower.SetLocalScale(followed->localScale());
}

} // namespace Ostrel
