#pragma once

#include "Sources/Features/Physics/PhysicsTypes.h"

namespace engine {
class Transform;
}

namespace Ostrel {

// Shows `transform` at the pose `interpolation` of the way from `previous` to
// `current` (clamped to [0, 1]). A rotation equal in both (component by
// component, NaN matching NaN) is not written.
void ShowInterpolatedPose(engine::Transform& transform, const PhysicsSnapshot& previous,
                          const PhysicsSnapshot& current, float interpolation);

} // namespace Ostrel
