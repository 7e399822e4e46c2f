// Show animations of a canvas group, as configuration assets: one asset
// serves any number of groups.
#pragma once

#include "Engine/Assets/Asset.h"
#include "Engine/Tween/Tween.h"

#include <string_view>
#include <unordered_map>

namespace engine {
class CanvasGroup;
template <typename T>
class FieldTable;
namespace tween {
class TweenManager;
}
} // namespace engine

namespace Ostrel {

class CanvasGroupAnimation : public engine::Asset {
public:
    // Once per group, before the first Animate.
    virtual void Initialize(engine::tween::TweenManager& tweens, engine::CanvasGroup& canvasGroup) = 0;
    // Each time the group is shown.
    virtual void Animate(engine::tween::TweenManager& tweens, engine::CanvasGroup& canvasGroup) = 0;
};

// Fades the group in from 0 (or out from 1) over duration, linear, on real time.
class CanvasGroupFadeAnimation final : public CanvasGroupAnimation {
public:
    float duration = 0.3f;
    bool isIn = true;

    void Initialize(engine::tween::TweenManager& /*tweens*/, engine::CanvasGroup& /*canvasGroup*/) override {}
    void Animate(engine::tween::TweenManager& tweens, engine::CanvasGroup& canvasGroup) override;

    static void DescribeFields(engine::FieldTable<CanvasGroupFadeAnimation>& fields);
};

// Fades the group up to the alpha it had when initialised while its scale
// springs from bounceSize back to its own, on real time. Each group keeps
// its prepared sequence, bound to the group's life.
class CanvasGroupBouncyAnimation final : public CanvasGroupAnimation {
public:
    static constexpr std::string_view kLogSource = "CanvasGroupBouncyAnimation";

    float fadeDuration = 0.2f;
    float bounceDuration = 0.5f;
    float bounceSize = 0.8f;

    void Initialize(engine::tween::TweenManager& tweens, engine::CanvasGroup& canvasGroup) override;
    // A group never initialised is reported and nothing plays.
    void Animate(engine::tween::TweenManager& tweens, engine::CanvasGroup& canvasGroup) override;

    static void DescribeFields(engine::FieldTable<CanvasGroupBouncyAnimation>& fields);

private:
    std::unordered_map<int, engine::tween::Sequence> _tweenCache;
};

} // namespace Ostrel
