#pragma once

#include "Engine/Tween/Ease.h"
#include "Engine/Tween/Tween.h"

#include <glm/vec4.hpp>

namespace engine {
class RectTransform;
class ScrollRect;
namespace tween {
class TweenManager;
}
} // namespace engine

namespace Ostrel {

// Scrolls a scroll view vertically until an item shows.
class ScrollViewUtils {
public:
    // Tweens the content's world position so that the item's top (or, below
    // the view, its bottom) meets the viewport's edge; an item in view gets a
    // tween to where the content already is. Only y counts: boundsOffset.w
    // moves the item's top and .y its bottom. A scroll view without content
    // is left alone and gives an empty tween.
    static engine::tween::Tween ScrollToIfNotVisible(engine::tween::TweenManager& tweens,
                                                     engine::ScrollRect& scrollRect,
                                                     const engine::RectTransform& targetItem,
                                                     glm::vec4 boundsOffset, float duration,
                                                     engine::tween::Ease ease, bool completeCurrentTweens);
    static engine::tween::Tween ScrollToIfNotVisible(engine::tween::TweenManager& tweens,
                                                     engine::ScrollRect& scrollRect,
                                                     const engine::RectTransform& targetItem, float duration,
                                                     engine::tween::Ease ease, bool completeCurrentTweens);
    // (min x, min y, max x, max y) of the rectangle's four world corners.
    static glm::vec4 GetRectTransformWorldBounds(const engine::RectTransform& rectTransform);
};

} // namespace Ostrel
