/*
 * Links a toolkit button's click to a tween: Awake connects the click, Start plays the tween once
 * and each later click restarts it. Without a button the start still plays, and without a tween
 * both steps do nothing.
 */
#include "Sources/Features/Ui/Buttons/Views/PlayTweenOnButtonClick.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/CloneMap.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Tween/TweenAnimation.h"
#include "Engine/Ui/Button.h"

namespace Ostrel {

void PlayTweenOnButtonClick::DescribeFields(engine::FieldTable<PlayTweenOnButtonClick>& fields) {
    fields.Add("animation", &PlayTweenOnButtonClick::animation,
               "The tween played at start and on every click");
}

void PlayTweenOnButtonClick::RemapReferences(const engine::CloneMap& map) {
    // A clone has to point at its own copy of the tween; otherwise its clicks would restart the
    // original's.
    animation = map.Remap(animation);
}

void PlayTweenOnButtonClick::Awake() {
    auto* button = gameObject().GetComponent<engine::Button>();
    if (button == nullptr) {
        runtime().log().Warning(kLogSource, "'{}' has no button; its tween plays only at start",
                                gameObject().name());
        return;
    }
    // Tied to this component: a click after it is gone calls nothing.
    button->onClick().Connect(*this, [this] { OnClick(); });
}

void PlayTweenOnButtonClick::Start() {
    if (engine::tween::TweenAnimation* tween = animation.Get())
        tween->Play();
}

void PlayTweenOnButtonClick::OnClick() {
    // Restart rather than Play, so that a click during playback begins the tween again.
    if (engine::tween::TweenAnimation* tween = animation.Get())
        tween->Restart();
}

} // namespace Ostrel
