/*
 * Scales a button's target while it is pressed and back on release. Init builds one paused tween,
 * which the pointer handlers then replay forwards or backwards, so Init has to run before the
 * first press has any effect.
 */
#include "Sources/Features/Ui/Widgets/ButtonTween.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/TweenManager.h"

namespace Ostrel {

void ButtonTween::DescribeFields(engine::FieldTable<ButtonTween>& fields) {
    fields.Add("target", &ButtonTween::target, "What shrinks; its own object when empty");
}

void ButtonTween::Inject(engine::InjectContext& context) {
    Init(context.Resolve<engine::tween::TweenManager>());
}

void ButtonTween::Init(engine::tween::TweenManager& tweens) {
    engine::Transform& shrinking = target ? target->transform() : transform();
    // Drops the tween of an earlier Init, so two never drive the same scale.
    _tween.Kill();
    // Auto-kill is off because the finished tween is needed again for the release and for later
    // presses.
    _tween = engine::tween::Scale(tweens, shrinking, kScale, kDuration)
                 .SetEase(engine::tween::Ease::InOutSine)
                 .SetUpdate(engine::tween::UpdateType::Unscaled)
                 .SetAutoKill(false)
                 .SetLink(*this);
    // Without this the target would start scaling before any press.
    _tween.Pause();
}

void ButtonTween::OnPointerDown(const engine::PointerEventData& /*eventData*/) {
    _tween.Restart();
}

void ButtonTween::OnPointerUp(const engine::PointerEventData& /*eventData*/) {
    _tween.PlayBackwards();
}

} // namespace Ostrel
