/*
 * Scrolls a list's content just far enough to bring one item inside the viewport. The item and the
 * viewport are both measured as world-space boxes, and the vertical overhang between them becomes
 * the distance the content has to travel. The shorter overload forwards with a zero offset, so
 * both share one calculation. Measuring comes first and the tween last, because the target is
 * built from values read at a single moment.
 */
#include "Sources/Features/Ui/ScrollLists/ScrollViewUtils.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/ScrollRect.h"
#include "Engine/Ui/UiModule.h"

#include <algorithm>

namespace Ostrel {

glm::vec4 ScrollViewUtils::GetRectTransformWorldBounds(const engine::RectTransform& rectTransform) {
    const auto corners = rectTransform.GetWorldCorners();
    // Starting from a real corner rather than from zero matters: a rectangle lying wholly at
    // positive coordinates would otherwise keep 0 as its minimum.
    glm::vec4 bounds(corners[0].x, corners[0].y, corners[0].x, corners[0].y);
    for (const glm::vec3& corner : corners) {
        bounds.x = std::min(bounds.x, corner.x);
        bounds.y = std::min(bounds.y, corner.y);
        bounds.z = std::max(bounds.z, corner.x);
        bounds.w = std::max(bounds.w, corner.y);
    }
    return bounds;
}

engine::tween::Tween ScrollViewUtils::ScrollToIfNotVisible(engine::tween::TweenManager& tweens,
                                                           engine::ScrollRect& scrollRect,
                                                           const engine::RectTransform& targetItem,
                                                           float duration, engine::tween::Ease ease,
                                                           bool completeCurrentTweens) {
    return ScrollToIfNotVisible(tweens, scrollRect, targetItem, glm::vec4(0.0f), duration, ease,
                                completeCurrentTweens);
}

engine::tween::Tween
ScrollViewUtils::ScrollToIfNotVisible(engine::tween::TweenManager& tweens, engine::ScrollRect& scrollRect,
                                      const engine::RectTransform& targetItem, glm::vec4 boundsOffset,
                                      float duration, engine::tween::Ease ease, bool completeCurrentTweens) {
    engine::RectTransform* content = scrollRect.content.Get();
    if (content == nullptr)
        return {};
    // Must run before any position or corner is read, so that the bounds below reflect layout
    // changes still pending.
    engine::UiModule::Of(scrollRect.runtime()).ForceUpdateCanvases();
    engine::Transform& contentTransform = content->transform();
    const glm::vec3 remembered = contentTransform.position();
    const engine::RectTransform* viewport = scrollRect.viewport.Get();
    // Without a viewport of its own, the scroll view's own rectangle serves as the visible area.
    if (viewport == nullptr)
        viewport = scrollRect.gameObject().GetComponent<engine::RectTransform>();
    const glm::vec4 view = viewport != nullptr ? GetRectTransformWorldBounds(*viewport) : glm::vec4(0.0f);
    const glm::vec4 item = GetRectTransformWorldBounds(targetItem);
    const float itemTop = item.w + boundsOffset.w;
    const float itemBottom = item.y + boundsOffset.y;
    glm::vec3 shift(0.0f);
    // With the view's top at 100 and the item's at 120, shift is +20 and the content goes down by
    // 20, since shift is subtracted below. The top is tested first, so an item overhanging both
    // edges is aligned by its top.
    if (itemTop > view.w)
        shift = glm::vec3(0.0f, 1.0f, 0.0f) * (itemTop - view.w);
    else if (itemBottom < view.y)
        shift = glm::vec3(0.0f, -1.0f, 0.0f) * (view.y - itemBottom);
    // Finishing older tweens may move the content, but the target stays right: it is an absolute
    // position computed from `remembered` and bounds already measured.
    if (completeCurrentTweens)
        tweens.Complete(&contentTransform);
    return engine::tween::Move(tweens, contentTransform, remembered - shift, duration).SetEase(ease);
}

} // namespace Ostrel
