// Flying an object along a jump arc.
#pragma once

#include "Engine/Tween/Tween.h"

#include <glm/vec3.hpp>

namespace engine {
class Transform;
namespace tween {
class TweenManager;
}
} // namespace engine

namespace Ostrel {

struct VxEngineExtensions {
    // The point at time t of the arc from `from` to `to`: the straight line
    // plus upVector (normalised; none when it is nearly zero) x jumpheight x
    // (4t - 4t^4). t is not clamped, so overshooting eases extrapolate.
    static glm::vec3 CalcJumpVector(glm::vec3 from, glm::vec3 to, float time, glm::vec3 upVector,
                                    float jumpheight);

    // Flies the transform from where it is now to endValue over duration; the
    // end is fixed at the call; the transform is the tween's target. The caller
    // owns the tween's ease and callbacks.
    static engine::tween::Tween TweenVectorJump(engine::tween::TweenManager& tweens,
                                                engine::Transform& transform, glm::vec3 endValue,
                                                glm::vec3 upVector, float jumpheight, float duration);
};

} // namespace Ostrel
