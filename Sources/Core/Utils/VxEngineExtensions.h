// Small helpers over engine objects: layer masks, random clips and flying
// an object along a jump arc.
#pragma once

#include "Engine/Tween/Tween.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class AudioClip;
class GameObject;
class Random;
class Transform;
namespace tween {
class TweenManager;
}
} // namespace engine

namespace Ostrel {

struct VxEngineExtensions {
    // Whether the mask has the layer's bit; layers wrap to 0..31 (35 is bit
    // 3, -1 bit 31), read with an unsigned shift.
    static bool Contains(std::uint32_t mask, int layer);
    // The object's layer and, depth first, that of every descendant.
    static void ChangeLayersRecursively(engine::GameObject& object, int layer);
    // A uniformly drawn clip, or null for an empty list.
    static std::shared_ptr<engine::AudioClip>
    GetRandom(const std::vector<std::shared_ptr<engine::AudioClip>>& randoms, engine::Random& random);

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
