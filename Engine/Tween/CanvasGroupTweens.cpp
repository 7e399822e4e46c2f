#include "Engine/Tween/CanvasGroupTweens.h"

namespace engine::tween {

Tween Fade(TweenManager& manager, CanvasGroup& group, float endAlpha, float duration) {
    // The link to the group guarantees these are never called once it is gone.
    CanvasGroup* g = &group;
    Tween tween =
        manager.To([g] { return g->alpha; }, [g](float alpha) { g->alpha = alpha; }, endAlpha, duration);
    tween.SetTarget(&group).SetLink(group);
    return tween;
}

} // namespace engine::tween
