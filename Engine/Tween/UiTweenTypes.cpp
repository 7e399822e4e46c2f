/*
 * Binds TweenAnimation and its control methods to the names scene data uses. The strings are
 * separate from the C++ names, so changing one here breaks data that still holds the old string.
 */
#include "Engine/Tween/UiTweenTypes.h"

#include "Engine/Scene/ComponentRegistry.h"
#include "Engine/Tween/TweenAnimation.h"

namespace engine::tween {

void RegisterTweenTypes(ComponentRegistry& components) {
    components.Register<TweenAnimation>("TweenAnimation")
        .Method("Play", &TweenAnimation::Play)
        .Method("Pause", &TweenAnimation::Pause)
        .Method("Restart", &TweenAnimation::Restart)
        .Method("Rewind", &TweenAnimation::Rewind)
        .Method("Complete", &TweenAnimation::Complete)
        .Method("PlayForward", &TweenAnimation::PlayForward)
        .Method("PlayBackwards", &TweenAnimation::PlayBackwards)
        .Method("Kill", &TweenAnimation::Kill);
}

} // namespace engine::tween
