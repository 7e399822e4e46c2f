#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"

namespace engine::tween {
class TweenAnimation;
}

namespace Ostrel {

// Moves its object in and out with the tween animation beside it, for the
// calls of signal receivers. Hidden from its first activation.
class MoveInOutAnimation : public engine::Cloneable<MoveInOutAnimation, engine::Behaviour> {
public:
    // Shows the object and plays the animation from its start.
    void MoveIn();
    // Plays the animation backwards from where it is; the object stays active.
    void MoveOut();

protected:
    void Awake() override;

private:
    engine::tween::TweenAnimation* Animation();

    engine::Ref<engine::tween::TweenAnimation> _animation;
};

} // namespace Ostrel
