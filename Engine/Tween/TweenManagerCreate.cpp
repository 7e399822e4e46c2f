/*
 * Builds each kind of tween from the same base: a free slot filled with the manager's current
 * defaults, listed as pending and returned as a handle. The driver, which holds the getter, the
 * setter and the motion's parameters, is then moved into the node. Nothing is read from the getter
 * here; that waits until the tween is captured. Delayed calls and sequences have no driver at all
 * and get by on time and callbacks alone.
 */
#include "Engine/Tween/Internal/TweenManagerInternal.h"

#include <algorithm>
#include <cmath>

// Making tweens: a pooled node with the defaults and the driver of its kind.

namespace engine::tween {

namespace {

// A duration as a tween keeps it: never negative, 0 when not a number.
float StoredDuration(float seconds) {
    // Infinity is treated like NaN: both become 0, as does a negative value such as -2.
    return std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
}

} // namespace

Tween TweenManager::MakeTween(float duration) {
    const std::uint32_t index = Allocate();
    TweenNode& node = NodeAt(index);
    node.SetDuration(StoredDuration(duration));
    node.ease = defaultEase_;
    node.updateType = defaultUpdateType_;
    node.autoKill = defaultAutoKill_;
    // New tweens wait here, apart from the active ones, which is why searches by target go through
    // both lists.
    pending_.push_back(index);
    return HandleOf(index);
}

template <typename D>
Tween TweenManager::MakeTween(float duration, D driver, Ease ease) {
    Tween tween = MakeTween(duration);
    TweenNode& node = NodeAt(tween.index_);
    SetDriver(node.driver, std::move(driver));
    // Unset keeps the default ease that the base overload has just stored.
    if (ease != Ease::Unset)
        node.ease = ease;
    return tween;
}

template <TweenValue T>
Tween TweenManager::To(std::type_identity_t<Getter<T>> getter, std::type_identity_t<Setter<T>> setter, T end,
                       float duration) {
    return MakeTween(duration, ValueDriver<T>(std::move(getter), std::move(setter), end));
}

// The template body is visible only in this source file, so other files can link only to the types
// instantiated here. A type added to TweenValue needs its own line.
template Tween TweenManager::To<float>(Getter<float>, Setter<float>, float, float);
template Tween TweenManager::To<glm::vec2>(Getter<glm::vec2>, Setter<glm::vec2>, glm::vec2, float);
template Tween TweenManager::To<glm::vec3>(Getter<glm::vec3>, Setter<glm::vec3>, glm::vec3, float);
template Tween TweenManager::To<glm::vec4>(Getter<glm::vec4>, Setter<glm::vec4>, glm::vec4, float);

Tween TweenManager::Rotate(Getter<glm::quat> getter, Setter<glm::quat> setter, glm::vec3 endEuler,
                           float duration, RotateMode mode) {
    return MakeTween(
        duration,
        RotationDriver{.get = std::move(getter), .set = std::move(setter), .mode = mode, .param = endEuler});
}

Tween TweenManager::Punch(Getter<glm::vec3> getter, Setter<glm::vec3> setter, glm::vec3 punch, float duration,
                          int vibrato, float elasticity) {
    // Vibrato is per second, so 10 over 0.5 seconds gives 5 swings. Short or slow punches still
    // get one, as with 1 over 0.5 seconds; a negative vibrato counts as 0.
    const float oscillations =
        std::max(1.0f, static_cast<float>(std::max(0, vibrato)) * StoredDuration(duration));
    return MakeTween(duration,
                     PunchDriver{.get = std::move(getter),
                                 .set = std::move(setter),
                                 .punch = punch,
                                 .oscillations = oscillations,
                                 .elasticity = std::clamp(elasticity, 0.0f, 1.0f)},
                     Ease::OutQuad);
}

Tween TweenManager::Shake(Getter<glm::vec3> getter, Setter<glm::vec3> setter, float duration,
                          glm::vec3 strength, int vibrato, float randomness, bool fadeOut) {
    // Rounded to the nearest whole shake: 10 per second over 0.25 seconds is 2.5, which gives 3,
    // while 0.04 seconds gives 0.
    const int count =
        static_cast<int>(std::lround(static_cast<float>(std::max(0, vibrato)) * StoredDuration(duration)));
    // The random offsets are drawn now, when the tween is made, so the order in which shakes are
    // created decides which numbers each one gets.
    return MakeTween(duration,
                     ShakeDriver{.get = std::move(getter),
                                 .set = std::move(setter),
                                 .offsets = MakeShakeOffsets(count, strength, randomness, fadeOut,
                                                             [this] { return Random01(); })},
                     Ease::Linear);
}

Tween TweenManager::Jump(Getter<glm::vec3> getter, Setter<glm::vec3> setter, glm::vec3 end, float power,
                         int jumps, float duration, glm::vec3 up) {
    // A jump count of 0 or less is raised to 1, so there is at least one hop.
    return MakeTween(duration, JumpDriver{.get = std::move(getter),
                                          .set = std::move(setter),
                                          .param = end,
                                          .up = up,
                                          .power = power,
                                          .jumps = std::max(1, jumps)});
}

Tween TweenManager::Path(Getter<glm::vec3> getter, Setter<glm::vec3> setter, std::vector<glm::vec3> waypoints,
                         float duration, PathType type) {
    return MakeTween(duration, PathDriver{.get = std::move(getter),
                                          .set = std::move(setter),
                                          .waypoints = std::move(waypoints),
                                          .type = type});
}

Tween TweenManager::DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale) {
    // The delay is stored as the tween's duration, not as its start delay, so the call happens
    // when the tween completes.
    Tween tween = MakeTween(delay);
    TweenNode& node = NodeAt(tween.index_);
    node.ease = Ease::Linear;
    // Set whatever the manager's default is, so that a call that has been made does not linger in
    // its slot.
    node.autoKill = true;
    node.updateType = ignoreTimeScale ? UpdateType::Unscaled : UpdateType::Scaled;
    // A fresh node has no callback storage, so it must be created before the callback can be set.
    node.callbacks = std::make_unique<TweenCallbacks>();
    node.callbacks->Set(kOnComplete, std::move(callback));
    return tween;
}

Sequence TweenManager::CreateSequence() {
    // A sequence starts with no length and grows as entries are added to it.
    const Tween tween = MakeTween(0.0f);
    TweenNode& node = NodeAt(tween.index_);
    // This flag sends moves to the children instead of to a driver, and AddToSequence refuses an
    // owner without it.
    node.isSequence = true;
    node.ease = Ease::Linear;
    return Sequence(this, tween.index_, tween.generation_);
}

} // namespace engine::tween
