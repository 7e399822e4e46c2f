/*
 * Implements helpers for layer masks, random clips and jump arcs. TweenVectorJump animates a plain
 * progress value and lets CalcJumpVector turn it into a position.
 */
#include "Sources/Core/Utils/VxEngineExtensions.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/TweenManager.h"

#include <glm/geometric.hpp>

namespace Ostrel {

bool VxEngineExtensions::Contains(std::uint32_t mask, int layer) {
    // Keeping the low five bits holds the shift below 32; shifting by the full width or more is
    // undefined.
    const auto bit = static_cast<std::uint32_t>(layer) & 31U;
    return (mask & (1U << bit)) != 0U;
}

void VxEngineExtensions::ChangeLayersRecursively(engine::GameObject& object, int layer) {
    object.SetLayerRecursively(layer);
}

std::shared_ptr<engine::AudioClip>
VxEngineExtensions::GetRandom(const std::vector<std::shared_ptr<engine::AudioClip>>& randoms,
                              engine::Random& random) {
    if (randoms.empty())
        return nullptr;
    // The size is passed as the upper bound, so this relies on the integer Range excluding it.
    return randoms[static_cast<std::size_t>(random.Range(0, static_cast<int>(randoms.size())))];
}

glm::vec3 VxEngineExtensions::CalcJumpVector(glm::vec3 from, glm::vec3 to, float time, glm::vec3 upVector,
                                             float jumpheight) {
    const float length = glm::length(upVector);
    // A near-zero up vector gives a straight flight instead of a division by zero.
    const glm::vec3 up = length > 1e-5f ? upVector / length : glm::vec3(0.0f);
    // The height term is 0 at both ends and 1.75 at time 0.5. It peaks near time 0.63 at about
    // 1.89, so the arc rises to almost twice jumpheight.
    const float t4 = time * time * time * time;
    return from + (to - from) * time + up * jumpheight * (4.0f * time - 4.0f * t4);
}

engine::tween::Tween VxEngineExtensions::TweenVectorJump(engine::tween::TweenManager& tweens,
                                                         engine::Transform& transform, glm::vec3 endValue,
                                                         glm::vec3 upVector, float jumpheight,
                                                         float duration) {
    // The start is captured once, so moves made by other code meanwhile are overwritten.
    const glm::vec3 from = transform.position();
    // The transform's object may go while the tween runs; the weak handle reads null then.
    engine::Ref<engine::Transform> target(transform.gameObject(), &transform);
    return tweens
        .To<float>([] { return 0.0f; },
                   [target, from, endValue, upVector, jumpheight](float value) {
                       if (engine::Transform* live = target.Get())
                           live->SetPosition(CalcJumpVector(from, endValue, value, upVector, jumpheight));
                   },
                   1.0f, duration)
        .SetTarget(&transform);
}

} // namespace Ostrel
