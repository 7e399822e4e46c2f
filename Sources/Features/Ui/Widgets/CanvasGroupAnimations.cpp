/*
 * Plays a show animation on a canvas group in one of two ways. The fade keeps no state: Animate
 * sets the starting alpha and creates a new tween on every call. The bounce splits the work, so
 * Initialize must come first: it builds a paused sequence and stores it under the group's instance
 * id, and Animate looks that sequence up and restarts it. The cache belongs to the asset, so
 * groups sharing one asset also share its settings but not their sequences.
 */
#include "Sources/Features/Ui/Widgets/CanvasGroupAnimations.h"

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Tween/CanvasGroupTweens.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Ui/CanvasGroup.h"

namespace Ostrel {

void CanvasGroupFadeAnimation::DescribeFields(engine::FieldTable<CanvasGroupFadeAnimation>& fields) {
    fields.Add("duration", &CanvasGroupFadeAnimation::duration, "Seconds of real time");
    fields.Add("isIn", &CanvasGroupFadeAnimation::isIn, "Fades in from 0; else out from 1");
}

void CanvasGroupFadeAnimation::Animate(engine::tween::TweenManager& tweens,
                                       engine::CanvasGroup& canvasGroup) {
    if (isIn) {
        if (canvasGroup.alpha > 0.0f)
            canvasGroup.alpha = 0.0f;
    } else {
        canvasGroup.alpha = 1.0f;
    }
    // The duration is read on each call, so a changed value applies from the next Animate.
    engine::tween::Fade(tweens, canvasGroup, isIn ? 1.0f : 0.0f, duration)
        .SetEase(engine::tween::Ease::Linear)
        .SetUpdate(engine::tween::UpdateType::Unscaled);
}

void CanvasGroupBouncyAnimation::DescribeFields(engine::FieldTable<CanvasGroupBouncyAnimation>& fields) {
    fields.Add("fadeDuration", &CanvasGroupBouncyAnimation::fadeDuration);
    fields.Add("bounceDuration", &CanvasGroupBouncyAnimation::bounceDuration);
    fields.Add("bounceSize", &CanvasGroupBouncyAnimation::bounceSize, "The scale it springs from");
}

// Reads the group's current alpha and scale as the end values, so call it while the group is at
// rest in its full, shown state. The durations and bounceSize are also fixed here; later changes
// need another Initialize.
void CanvasGroupBouncyAnimation::Initialize(engine::tween::TweenManager& tweens,
                                            engine::CanvasGroup& canvasGroup) {
    const int id = canvasGroup.instanceId();
    // A repeated call replaces the sequence. The old entry has to go first, since emplace would
    // keep it and drop the new one.
    if (auto old = _tweenCache.find(id); old != _tweenCache.end()) {
        old->second.Kill();
        _tweenCache.erase(old);
    }
    engine::Transform& transform = canvasGroup.transform();
    engine::tween::Sequence sequence = tweens.CreateSequence();
    sequence.Insert(0.0f, engine::tween::Fade(tweens, canvasGroup, canvasGroup.alpha, fadeDuration)
                              .From(0.0f)
                              .SetEase(engine::tween::Ease::Linear));
    sequence.Insert(0.0f, engine::tween::Scale(tweens, transform, transform.localScale(), bounceDuration)
                              .From(glm::vec3(bounceSize))
                              .SetEase(engine::tween::Ease::OutElastic));
    // Without auto-kill the sequence survives its own end, which lets Animate replay it.
    sequence.SetAutoKill(false).SetUpdate(engine::tween::UpdateType::Unscaled).SetLink(canvasGroup);
    sequence.Pause();
    _tweenCache.emplace(id, sequence);
}

void CanvasGroupBouncyAnimation::Animate(engine::tween::TweenManager& /*tweens*/,
                                         engine::CanvasGroup& canvasGroup) {
    const auto found = _tweenCache.find(canvasGroup.instanceId());
    // The second test covers an entry that is still in the map although its sequence is no longer
    // valid.
    if (found == _tweenCache.end() || !found->second) {
        canvasGroup.runtime().log().Error(kLogSource, "'{}' was never initialised for this animation",
                                          canvasGroup.gameObject().name());
        return;
    }
    found->second.Restart();
}

} // namespace Ostrel
