/*
 * Plays the tween found on the same object forwards or backwards, through one cached lookup that
 * each entry point shares.
 */
#include "Sources/Features/Signals/Views/MoveInOutAnimation.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Tween/TweenAnimation.h"

namespace Ostrel {

void MoveInOutAnimation::Awake() {
    Animation();
    gameObject().SetActive(false);
}

// Returns null when the object has no tween. A failed lookup is not remembered, so the next call
// searches again.
engine::tween::TweenAnimation* MoveInOutAnimation::Animation() {
    // Also looked up on first use: MoveIn may come before the first activation.
    if (!_animation) {
        if (auto* animation = gameObject().GetComponent<engine::tween::TweenAnimation>())
            _animation = engine::Ref<engine::tween::TweenAnimation>(*animation);
    }
    return _animation.Get();
}

void MoveInOutAnimation::MoveIn() {
    gameObject().SetActive(true);
    if (engine::tween::TweenAnimation* animation = Animation())
        animation->Restart();
}

// Without a tween this does nothing.
void MoveInOutAnimation::MoveOut() {
    if (engine::tween::TweenAnimation* animation = Animation())
        animation->PlayBackwards();
}

} // namespace Ostrel
