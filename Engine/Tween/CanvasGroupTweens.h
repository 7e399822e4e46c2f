#pragma once

// Tweens of a canvas group's alpha, bound to the group (killed with it) and
// targeting it, so manager.Kill(&group) and the other by-target calls reach
// them.

#include "Engine/Tween/TweenManager.h"
#include "Engine/Ui/CanvasGroup.h"

namespace engine::tween {

Tween Fade(TweenManager& manager, CanvasGroup& group, float endAlpha, float duration);

} // namespace engine::tween
