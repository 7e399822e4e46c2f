/*
 * Controls how parts of a tutorial's UI appear, through their canvas or canvas group. One view
 * shifts the sorting order between show and hide, one decides on enable whether its group suits
 * the run's input device, and one fades its group as the current window changes. The fading view
 * combines a listener on the UI context with a check in each Update, which notices when no window
 * is current any more.
 */
#include "Sources/Features/Onboarding/Tutorials/Views/TutorialViews.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/CloneMap.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Tween/CanvasGroupTweens.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Onboarding/Tutorials/TutorialBrain.h"
#include "Sources/Features/SmartReferences/SmartReference.h"

#include <algorithm>

namespace Ostrel {

// TutorialLabel

void TutorialLabel::DescribeFields(engine::FieldTable<TutorialLabel>& fields) {
    fields.Add("order", &TutorialLabel::order, "The canvas's sorting order before the last show");
}

bool TutorialLabel::IsEnabled() {
    return gameObject().activeSelf();
}

void TutorialLabel::OnShow() {
    if (auto* canvas = gameObject().GetComponent<engine::Canvas>()) {
        // OnHide puts this value back, so shows and hides must come in pairs: a canvas at 4 is
        // drawn at 5 and then returns to 4.
        order = canvas->sortingOrder();
        canvas->SetSortingOrder(order + 1);
    }
}

void TutorialLabel::OnHide() {
    if (auto* canvas = gameObject().GetComponent<engine::Canvas>())
        canvas->SetSortingOrder(order);
}

// TutorialInputTargetEnabler

void TutorialInputTargetEnabler::DescribeFields(engine::FieldTable<TutorialInputTargetEnabler>& fields) {
    fields.Add("target", &TutorialInputTargetEnabler::target);
}

void TutorialInputTargetEnabler::OnEnable() {
    auto* group = gameObject().GetComponent<engine::CanvasGroup>();
    if (group == nullptr)
        return;
    bool shown = target == TutorialInputTarget::All;
    if (!shown) {
        // The search starts at the parent, and the nearest brain decides even when a higher one
        // would match. With no brain above, a part for a specific device stays hidden.
        for (engine::Transform* at = gameObject().transform().parent(); at != nullptr; at = at->parent())
            if (auto* brain = at->gameObject().GetComponent<TutorialBrain>()) {
                shown = brain->InputTarget() == target;
                break;
            }
    }
    group->alpha = shown ? 1.0f : 0.0f;
    // Alpha alone would leave an invisible group still taking clicks, so input follows visibility.
    group->interactable = shown;
    group->blocksRaycasts = shown;
}

// TutorialVisibilityView

void TutorialVisibilityView::DescribeFields(engine::FieldTable<TutorialVisibilityView>& fields) {
    fields.Add("canvasGroup", &TutorialVisibilityView::canvasGroup, "Its own when unset");
    fields.Add("hidingWindows", &TutorialVisibilityView::hidingWindows,
               "Windows the tutorial's UI hides behind");
}

// Only the canvas group goes through the map; a clone shares the SmartReference objects of
// hidingWindows with its source.
void TutorialVisibilityView::RemapReferences(const engine::CloneMap& map) {
    canvasGroup = map.Remap(canvasGroup);
}

void TutorialVisibilityView::Awake() {
    // A group set in the fields wins over the one on this object. With neither, both fades do
    // nothing.
    if (!canvasGroup)
        if (auto* own = gameObject().GetComponent<engine::CanvasGroup>())
            canvasGroup = engine::Ref<engine::CanvasGroup>(*own);
}

void TutorialVisibilityView::Inject(engine::InjectContext& context) {
    // The tween manager is optional: without it the fades become immediate changes of alpha.
    Init(context.Resolve<Contexts>(), context.TryResolve<engine::tween::TweenManager>());
}

void TutorialVisibilityView::Init(Contexts& contexts, engine::tween::TweenManager* tweens) {
    _contexts = &contexts;
    _tweens = tweens;
    _listener.Create(contexts.ui())
        .AddAnyCurrentWindowListener(static_cast<IAnyCurrentWindowListener*>(this));
}

void TutorialVisibilityView::OnAnyCurrentWindow(UiEntity* entity) {
    _hadCurrentWindow = true;
    // The search compares pointers, so a window matches only when it carries the very
    // SmartReference object that is listed. A window without one counts as not hiding.
    const bool hiding = entity != nullptr && entity->hasSmartReference() &&
                        std::find(hidingWindows.begin(), hidingWindows.end(),
                                  entity->smartReference().value) != hidingWindows.end();
    if (hiding)
        FadeOut();
    else
        FadeIn();
}

void TutorialVisibilityView::OnAnyCurrentWindowRemoved(UiEntity* /*entity*/) {
    FadeIn();
}

void TutorialVisibilityView::Update() {
    // No event tells that the last window closed: once no window is current
    // the tutorial's UI comes back.
    if (!_hadCurrentWindow || _contexts == nullptr || _contexts->ui().isCurrentWindow())
        return;
    // Cleared first so that the fade in starts once, instead of starting again on every frame
    // without a window.
    _hadCurrentWindow = false;
    OnAnyCurrentWindowRemoved(nullptr);
}

void TutorialVisibilityView::FadeOut() {
    engine::CanvasGroup* group = canvasGroup.Get();
    if (group == nullptr)
        return;
    if (_tweens == nullptr) {
        group->alpha = 0.0f;
        return;
    }
    // Ends an earlier fade of this group, even one still in its delay, so that two tweens do not
    // drive alpha together.
    _tweens->Complete(group, false);
    engine::tween::Fade(*_tweens, *group, 0.0f, kFadeSeconds);
}

void TutorialVisibilityView::FadeIn() {
    engine::CanvasGroup* group = canvasGroup.Get();
    if (group == nullptr)
        return;
    if (_tweens == nullptr) {
        group->alpha = 1.0f;
        return;
    }
    _tweens->Complete(group, false);
    // The delay equals the fade, so the UI is fully back after 0.3 + 0.3 = 0.6 seconds. A hiding
    // window that becomes current during the pause makes FadeOut end this tween first.
    engine::tween::Fade(*_tweens, *group, 1.0f, kFadeSeconds).SetDelay(kFadeSeconds);
}

} // namespace Ostrel
