/*
 * Shows and hides a tutorial's UI by fading its canvas group and telling the onboarding pieces
 * under it. Awake gathers the pieces and turns the group's input off, and OnBegin then tells the
 * pieces, changes the group and moves the tutorial on with Next. The tween manager handed over by
 * Inject may be null, in which case alpha is set at once instead of faded. Both steps can work on
 * the same group, so each deals with a running tween before starting its own.
 */
#include "Sources/Features/Onboarding/Tutorials/Action/ShowHideUITutorialActions.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/CloneMap.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Tween/CanvasGroupTweens.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Sources/Features/Onboarding/Tutorials/Interfaces/IOnboardingUI.h"

namespace Ostrel {

namespace {

// Objects switched on under the group count even while the tutorial's UI
// root is off: they are the ones that show with it.
void CollectFrom(engine::GameObject& object, std::vector<IOnboardingUI*>& pieces,
                 std::vector<engine::Ref<engine::Behaviour>>& owners) {
    // The return comes before the children are walked, so one switched-off object leaves out its
    // whole subtree.
    if (!object.activeSelf())
        return;
    for (IOnboardingUI* piece : object.GetComponents<IOnboardingUI>())
        if (auto* behaviour = dynamic_cast<engine::Behaviour*>(piece)) {
            // Both vectors grow together, so index i names the same piece in each. ForEach relies
            // on that to skip a piece whose owner is gone; a piece that is no Behaviour has no
            // such handle and is left out.
            pieces.push_back(piece);
            owners.emplace_back(behaviour);
        }
    for (engine::Transform* child : object.transform().children())
        CollectFrom(child->gameObject(), pieces, owners);
}

void SetGroup(engine::CanvasGroup& group, bool on) {
    group.interactable = on;
    group.blocksRaycasts = on;
}

} // namespace

// Clearing first keeps a second call from listing pieces twice, and a null group leaves the lists
// empty.
void OnboardingUIPieces::Collect(engine::CanvasGroup* ui) {
    _pieces.clear();
    _owners.clear();
    if (ui != nullptr)
        CollectFrom(ui->gameObject(), _pieces, _owners);
}

// ShowUITutorialAction

void ShowUITutorialAction::DescribeFields(engine::FieldTable<ShowUITutorialAction>& fields) {
    fields.Inherit<TutorialAction>();
    fields.Add("ui", &ShowUITutorialAction::ui, "The canvas group of the tutorial's UI");
}

// The copy constructor takes the source's handle as it is, so a clone needs this to reach the
// group that the map pairs with it.
void ShowUITutorialAction::RemapReferences(const engine::CloneMap& map) {
    ui = map.Remap(ui);
}

void ShowUITutorialAction::Inject(engine::InjectContext& context) {
    Init(context.TryResolve<engine::tween::TweenManager>());
}

// Starts the UI invisible and deaf to input. The pieces are gathered once here, so those switched
// on later are not told.
void ShowUITutorialAction::Awake() {
    if (engine::CanvasGroup* group = ui.Get()) {
        group->alpha = 0.0f;
        SetGroup(*group, false);
    }
    _pieces.Collect(ui.Get());
}

void ShowUITutorialAction::OnBegin() {
    _pieces.ForEach([](IOnboardingUI& piece) {
        if (piece.IsEnabled())
            piece.OnShow();
    });
    if (engine::CanvasGroup* group = ui.Get()) {
        // Touches that land on the tutorial's UI stop there.
        SetGroup(*group, true);
        if (_tweens != nullptr) {
            // An earlier fade on this group must end first, or two tweens would write alpha
            // together.
            _tweens->Kill(group);
            // Unscaled time lets the fade run while the game clock is stopped. Next is due after
            // 0.1 s, so the following step begins about a fifth of the way into this 0.5 s fade.
            engine::tween::Fade(*_tweens, *group, 1.0f, kFadeSeconds)
                .From(0.0f)
                .SetUpdate(engine::tween::UpdateType::Unscaled);
        } else {
            group->alpha = 1.0f;
        }
    }
    // Stopped when the step's object goes off before it is due.
    runtime().Invoke(
        *this, kNextDelaySeconds, [this] { Next(); }, engine::TimeKind::Unscaled);
}

void ShowUITutorialAction::OnDisable() {
    runtime().CancelInvokes(*this);
}

// HideUITutorialAction

void HideUITutorialAction::DescribeFields(engine::FieldTable<HideUITutorialAction>& fields) {
    fields.Inherit<TutorialAction>();
    fields.Add("ui", &HideUITutorialAction::ui, "The canvas group of the tutorial's UI");
}

void HideUITutorialAction::RemapReferences(const engine::CloneMap& map) {
    ui = map.Remap(ui);
}

void HideUITutorialAction::Inject(engine::InjectContext& context) {
    Init(context.TryResolve<engine::tween::TweenManager>());
}

void HideUITutorialAction::Awake() {
    if (engine::CanvasGroup* group = ui.Get())
        SetGroup(*group, false);
    _pieces.Collect(ui.Get());
}

// Tells the collected pieces without the IsEnabled check that the show step makes.
void HideUITutorialAction::OnBegin() {
    _pieces.ForEach([](IOnboardingUI& piece) { piece.OnHide(); });
    if (engine::CanvasGroup* group = ui.Get()) {
        if (_tweens != nullptr) {
            // Settles a fade still running before the new one, which has no From and so starts at
            // the group's current alpha.
            _tweens->Complete(group, false);
            // Input goes off in OnComplete, so the UI still takes touches while it fades.
            engine::CanvasGroup* faded = group;
            engine::tween::Fade(*_tweens, *group, 0.0f, kFadeSeconds)
                .SetUpdate(engine::tween::UpdateType::Unscaled)
                .OnComplete([faded] { SetGroup(*faded, false); });
        } else {
            group->alpha = 0.0f;
            SetGroup(*group, false);
        }
    }
    // Does not wait for the fade: the next step begins while the UI is still going out.
    Next();
}

// Hides at once, with no fade. The tween is killed before alpha is written so that it can't
// overwrite the zero.
void HideUITutorialAction::OnCancel() {
    if (engine::CanvasGroup* group = ui.Get()) {
        if (_tweens != nullptr)
            _tweens->Kill(group);
        group->alpha = 0.0f;
        SetGroup(*group, false);
    }
    _pieces.ForEach([](IOnboardingUI& piece) { piece.OnHide(); });
}

} // namespace Ostrel
