/*
 * Builds tweens that read and write one property of a UI component. The public functions differ
 * only in the getter and setter they give to Bound, which ties them to the component's address,
 * has the manager create the tween, and sets the target and link. The returned handle is open to
 * further settings such as ease or loops.
 */
#include "Engine/Tween/UiTweens.h"

#include "Engine/Text/TextLabel.h"
#include "Engine/Ui/Graphic.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/RectTransform.h"

namespace engine::tween {

namespace {
// The link to the component guarantees the getter and setter never run once
// it is gone, so they may hold it by pointer.
template <typename T, typename C, typename Get, typename Set>
Tween Bound(TweenManager& manager, C& component, T end, float duration, Get get, Set set) {
    // The lambdas hold the pointer, get and set by value, because they run after Bound has
    // returned; references to its parameters would dangle by then.
    C* c = &component;
    Tween tween =
        manager.To([c, get] { return get(*c); }, [c, set](T value) { set(*c, value); }, end, duration);
    // SetLink is what upholds the pointer's lifetime rule; SetTarget alone only identifies the
    // tween.
    tween.SetTarget(&component).SetLink(component);
    return tween;
}
} // namespace

Tween AnchorPos(TweenManager& manager, RectTransform& rect, glm::vec2 end, float duration) {
    return Bound<glm::vec2>(
        manager, rect, end, duration, [](RectTransform& r) { return r.anchoredPosition(); },
        [](RectTransform& r, glm::vec2 v) { r.SetAnchoredPosition(v); });
}

Tween AnchorPosX(TweenManager& manager, RectTransform& rect, float end, float duration) {
    // Writes through the single-axis setter instead of putting a whole vector back, so an X tween
    // and a Y tween can run on one rectangle together.
    return Bound<float>(
        manager, rect, end, duration, [](RectTransform& r) { return r.anchoredPosition().x; },
        [](RectTransform& r, float v) { r.SetAnchoredPositionAxis(RectAxis::Horizontal, v); });
}

Tween AnchorPosY(TweenManager& manager, RectTransform& rect, float end, float duration) {
    return Bound<float>(
        manager, rect, end, duration, [](RectTransform& r) { return r.anchoredPosition().y; },
        [](RectTransform& r, float v) { r.SetAnchoredPositionAxis(RectAxis::Vertical, v); });
}

Tween AnchorPos3D(TweenManager& manager, RectTransform& rect, glm::vec3 end, float duration) {
    return Bound<glm::vec3>(
        manager, rect, end, duration, [](RectTransform& r) { return r.anchoredPosition3D(); },
        [](RectTransform& r, glm::vec3 v) { r.SetAnchoredPosition3D(v); });
}

Tween SizeDelta(TweenManager& manager, RectTransform& rect, glm::vec2 end, float duration) {
    return Bound<glm::vec2>(
        manager, rect, end, duration, [](RectTransform& r) { return r.sizeDelta(); },
        [](RectTransform& r, glm::vec2 v) { r.SetSizeDelta(v); });
}

// Writes all four channels, alpha included. Run beside a Fade on the same graphic, both write
// alpha, and the one updated later in the frame wins.
Tween Color(TweenManager& manager, Graphic& graphic, glm::vec4 end, float duration) {
    return Bound<glm::vec4>(
        manager, graphic, end, duration, [](Graphic& g) { return g.color; },
        [](Graphic& g, glm::vec4 v) { g.color = v; });
}

// Touches alpha alone, so colour changes made elsewhere during the fade are kept.
Tween Fade(TweenManager& manager, Graphic& graphic, float endAlpha, float duration) {
    return Bound<float>(
        manager, graphic, endAlpha, duration, [](Graphic& g) { return g.color.a; },
        [](Graphic& g, float v) { g.color.a = v; });
}

// An ease that overshoots, such as OutBack, can pass values beyond the end to SetFillAmount: going
// from 0 to 1 it briefly gives more than 1.
Tween FillAmount(TweenManager& manager, Image& image, float end, float duration) {
    return Bound<float>(
        manager, image, end, duration, [](Image& i) { return i.fillAmount(); },
        [](Image& i, float v) { i.SetFillAmount(v); });
}

Tween FontSize(TweenManager& manager, TextLabel& label, float end, float duration) {
    return Bound<float>(
        manager, label, end, duration, [](TextLabel& l) { return l.fontSize(); },
        [](TextLabel& l, float v) { l.SetFontSize(v); });
}

// Goes through color() and SetColor, where the Graphic overload uses the public member. Alpha is
// written here too, so it competes with a Fade on the same label.
Tween Color(TweenManager& manager, WorldTextLabel& label, glm::vec4 end, float duration) {
    return Bound<glm::vec4>(
        manager, label, end, duration, [](WorldTextLabel& l) { return l.color(); },
        [](WorldTextLabel& l, glm::vec4 v) { l.SetColor(v); });
}

Tween Fade(TweenManager& manager, WorldTextLabel& label, float endAlpha, float duration) {
    return Bound<float>(
        manager, label, endAlpha, duration, [](WorldTextLabel& l) { return l.alpha(); },
        [](WorldTextLabel& l, float v) { l.SetAlpha(v); });
}

Tween FontSize(TweenManager& manager, WorldTextLabel& label, float end, float duration) {
    return Bound<float>(
        manager, label, end, duration, [](WorldTextLabel& l) { return l.fontSize(); },
        [](WorldTextLabel& l, float v) { l.SetFontSize(v); });
}

} // namespace engine::tween
