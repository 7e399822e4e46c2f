#pragma once

// Tweens of user-interface values: anchored positions and sizes of
// rectangles, colours and alphas of graphics (canvas labels included), fill
// amounts of images, and the colour, alpha and size of 3D labels. Each is
// bound to its component (killed with it, never touching it afterwards) and
// has the component as its target, so the by-target calls of the manager
// reach it.

#include "Engine/Tween/TweenManager.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Graphic;
class Image;
class RectTransform;
class TextLabel;
class WorldTextLabel;
} // namespace engine

namespace engine::tween {

Tween AnchorPos(TweenManager& manager, RectTransform& rect, glm::vec2 end, float duration);
Tween AnchorPosX(TweenManager& manager, RectTransform& rect, float end, float duration);
Tween AnchorPosY(TweenManager& manager, RectTransform& rect, float end, float duration);
Tween AnchorPos3D(TweenManager& manager, RectTransform& rect, glm::vec3 end, float duration);
Tween SizeDelta(TweenManager& manager, RectTransform& rect, glm::vec2 end, float duration);

Tween Color(TweenManager& manager, Graphic& graphic, glm::vec4 end, float duration);
Tween Fade(TweenManager& manager, Graphic& graphic, float endAlpha, float duration);
Tween FillAmount(TweenManager& manager, Image& image, float end, float duration);
Tween FontSize(TweenManager& manager, TextLabel& label, float end, float duration);

Tween Color(TweenManager& manager, WorldTextLabel& label, glm::vec4 end, float duration);
Tween Fade(TweenManager& manager, WorldTextLabel& label, float endAlpha, float duration);
Tween FontSize(TweenManager& manager, WorldTextLabel& label, float end, float duration);

} // namespace engine::tween
