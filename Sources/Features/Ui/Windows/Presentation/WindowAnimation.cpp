/*
 * Shows and hides windows as their ui entity gains or loses its opened state. WindowAnimation does
 * so with two tween sequences, one for opening and one for closing, built when the entity is
 * created and replayed from then on. WindowCanvasGroup switches a canvas group directly, without
 * tweens. Both attach themselves as listeners to the entity, and their OnOpened and
 * OnOpenedRemoved do the visible work. The tween manager has to be injected before the entity is
 * created, or WindowAnimation builds no sequences.
 */
#include "Sources/Features/Ui/Windows/Presentation/WindowAnimation.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/CloneMap.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Tween/CanvasGroupTweens.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/RectTransform.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Ui/UiObjectEntity/UiObjectEntity.h"
#include "Sources/Features/Ui/Utils/CanvasGroupExtensions.h"

namespace Ostrel {

using engine::tween::UpdateType;

// Copies the settings alone. Canvas references, sequences and listeners are left at their
// defaults, and the copy gets its own in OnEntityCreated.
WindowAnimation::WindowAnimation(const WindowAnimation& other)
    : Cloneable(other)
    , IUiObjectEntity(other)
    , IUiOpenedListener(other)
    , IUiOpenedRemovedListener(other)
    , engine::IInjectable(other)
    , background(other.background)
    , mainPanel(other.mainPanel)
    , playCloseAnimation(other.playCloseAnimation) {}

void WindowAnimation::DescribeFields(engine::FieldTable<WindowAnimation>& fields) {
    fields.Add("background", &WindowAnimation::background, "The dimming background; its canvas group fades");
    fields.Add("mainPanel", &WindowAnimation::mainPanel, "The window body; it pops open and shrinks away");
    fields.Add("playCloseAnimation", &WindowAnimation::playCloseAnimation,
               "Animate the close; hide at once otherwise");
}

// The copy constructor takes over the original's references; this swaps them for their
// counterparts in the clone, so that a cloned window does not animate the original's panel.
void WindowAnimation::RemapReferences(const engine::CloneMap& map) {
    background = map.Remap(background);
    mainPanel = map.Remap(mainPanel);
}

void WindowAnimation::Inject(engine::InjectContext& context) {
    Init(context.Resolve<engine::tween::TweenManager>());
}

void WindowAnimation::OnEntityCreated(Contexts& /*contexts*/, UiObjectEntity& uoe) {
    auto* root = gameObject().GetComponent<engine::CanvasGroup>();
    if (root == nullptr) {
        runtime().log().Error(kLogSource, "window '{}' has no canvas group to show and hide",
                              gameObject().name());
        // No listener is attached on this path, so the window does not react to opening or
        // closing.
        return;
    }
    _rootCanvas = engine::Ref<engine::CanvasGroup>(*root);
    CanvasGroupExtensions::SetActive(*root, false);
    // Attached before the tween manager is checked, so a window without one still opens and
    // closes, just without animation.
    _listeners.Attach(uoe.entity(), this, this);
    if (engine::RectTransform* rect = background.Get()) {
        // A background without a canvas group leaves _backgroundCanvas empty, and both sequences
        // then skip the fade.
        if (auto* group = rect->gameObject().GetComponent<engine::CanvasGroup>())
            _backgroundCanvas = engine::Ref<engine::CanvasGroup>(*group);
    }
    if (_tweens == nullptr) {
        runtime().log().Error(kLogSource,
                              "window '{}' has no tween manager; it opens and closes without animation",
                              gameObject().name());
        return;
    }
    // The open sequence has to be built first. It reads the panel's scale as the size to open to,
    // and building the close sequence ends by shrinking the panel to 0.
    CreateOpenSequence();
    CreateCloseSequence();
}

void WindowAnimation::OnEntityDestroyed(Contexts& /*contexts*/, UiObjectEntity& /*uoe*/) {
    _listeners.Detach(this, this);
}

void WindowAnimation::CreateOpenSequence() {
    // Ends the sequence of an earlier call, so that two of them do not move the same panel.
    _openSequence.Kill();
    _openSequence = _tweens->CreateSequence();
    if (engine::CanvasGroup* group = _backgroundCanvas.Get())
        _openSequence.Insert(0.0f, engine::tween::Fade(*_tweens, *group, 1.0f, kBackgroundFade).From(0.0f));
    if (engine::RectTransform* panel = mainPanel.Get()) {
        // The scale set up for the panel is the target, and the start is a fraction of it, so a
        // panel need not rest at scale 1 to open to its proper size.
        const glm::vec3 scale = panel->transform().localScale();
        _openSequence.Insert(0.0f, engine::tween::Scale(*_tweens, panel->transform(), scale, kPanelOpen)
                                       .From(scale * kPanelOpenFromScale)
                                       .SetEase(engine::tween::Ease::OutElastic));
    }
    _openSequence.OnPlay([this] {
        if (engine::CanvasGroup* root = _rootCanvas.Get())
            CanvasGroupExtensions::SetActive(*root, true);
    });
    // Unscaled time lets windows animate while the game is paused through its time scale.
    // Auto-kill is off because the sequence is restarted at each opening.
    _openSequence.SetUpdate(UpdateType::Unscaled).SetAutoKill(false).SetLink(gameObject());
    _openSequence.Pause();
}

void WindowAnimation::CreateCloseSequence() {
    _closeSequence.Kill();
    _closeSequence = _tweens->CreateSequence();
    // The delay keeps the background in place while the panel begins to shrink.
    if (engine::CanvasGroup* group = _backgroundCanvas.Get())
        _closeSequence.Insert(kBackgroundCloseDelay,
                              engine::tween::Fade(*_tweens, *group, 0.0f, kBackgroundFade).From(1.0f));
    if (engine::RectTransform* panel = mainPanel.Get())
        _closeSequence.Insert(0.0f,
                              engine::tween::Scale(*_tweens, panel->transform(), glm::vec3(0.0f), kPanelClose)
                                  .From(glm::vec3(1.0f))
                                  .SetEase(engine::tween::Ease::InBack));
    // Input goes off at the start, but the alpha stays until OnComplete; clearing it here would
    // hide the root before the animation could be seen.
    _closeSequence.OnPlay([this] {
        if (engine::CanvasGroup* root = _rootCanvas.Get()) {
            root->interactable = false;
            root->blocksRaycasts = false;
        }
    });
    _closeSequence.OnComplete([this] {
        if (engine::CanvasGroup* root = _rootCanvas.Get())
            root->alpha = 0.0f;
    });
    _closeSequence.SetUpdate(UpdateType::Unscaled).SetAutoKill(false).SetLink(gameObject());
    // Starts in its closed pose: panel at scale 0, background clear, root hidden.
    _closeSequence.Complete();
}

// Jumps a running sequence to its end instead of stopping it halfway, so the next one starts from
// a finished pose.
void WindowAnimation::StopCurrentSequences() {
    if (_closeSequence.IsPlaying())
        _closeSequence.Complete();
    if (_openSequence.IsPlaying())
        _openSequence.Complete();
}

void WindowAnimation::OnOpened(UiEntity* /*entity*/) {
    // Has to come before the root is shown: completing a close that is still running sets the
    // root's alpha to 0, which would hide the window just opened.
    StopCurrentSequences();
    // Shown at once, also without a tween manager.
    if (engine::CanvasGroup* root = _rootCanvas.Get())
        CanvasGroupExtensions::SetActive(*root, true);
    _openSequence.Restart();
}

void WindowAnimation::OnOpenedRemoved(UiEntity* /*entity*/) {
    StopCurrentSequences();
    // Without a tween manager the close sequence was never built, so it is not active and the
    // window is hidden directly below.
    if (playCloseAnimation && _closeSequence.IsActive()) {
        // Input stops at once; the sequence's own start does the same.
        if (engine::CanvasGroup* root = _rootCanvas.Get()) {
            root->interactable = false;
            root->blocksRaycasts = false;
        }
        _closeSequence.Restart();
        // Leaves the root visible for now; the sequence hides it when it completes.
        return;
    }
    if (engine::CanvasGroup* root = _rootCanvas.Get())
        CanvasGroupExtensions::SetActive(*root, false);
    // Leaves the background clear, as a finished close animation would.
    if (engine::CanvasGroup* group = _backgroundCanvas.Get())
        group->alpha = 0.0f;
}

WindowCanvasGroup::WindowCanvasGroup(const WindowCanvasGroup& other)
    : Cloneable(other)
    , IUiPostObjectEntityCreation(other)
    , IUiOpenedListener(other)
    , IUiOpenedRemovedListener(other)
    , showOnOpened(other.showOnOpened)
    , hideOnClosed(other.hideOnClosed)
    , controlInteractableState(other.controlInteractableState) {}

void WindowCanvasGroup::DescribeFields(engine::FieldTable<WindowCanvasGroup>& fields) {
    fields.Add("showOnOpened", &WindowCanvasGroup::showOnOpened);
    fields.Add("hideOnClosed", &WindowCanvasGroup::hideOnClosed);
    fields.Add("controlInteractableState", &WindowCanvasGroup::controlInteractableState);
}

// Listeners hear of later changes, so the state the entity already has is applied once by hand.
// The group is looked up first because both handlers return early without it.
void WindowCanvasGroup::OnPostEntityCreation(Contexts& /*contexts*/, UiObjectEntity& uoe) {
    if (auto* group = gameObject().GetComponent<engine::CanvasGroup>())
        _group = engine::Ref<engine::CanvasGroup>(*group);
    _listeners.Attach(uoe.entity(), this, this);
    UiEntity* entity = _listeners.entity();
    // With no entity attached there is no state to apply, and the group keeps the look it was set
    // up with.
    if (entity == nullptr)
        return;
    if (entity->isOpened())
        OnOpened(entity);
    else
        OnOpenedRemoved(entity);
}

void WindowCanvasGroup::OnDestroy() {
    // Takes this object off the entity's listeners before it goes away, so the entity does not
    // call a destroyed component.
    _listeners.Detach(this, this);
}

void WindowCanvasGroup::OnOpened(UiEntity* /*entity*/) {
    engine::CanvasGroup* group = _group.Get();
    if (group == nullptr)
        return;
    // Input and visibility are switched independently. With showOnOpened off and this on, opening
    // enables input and leaves the alpha to whatever else controls it.
    if (controlInteractableState) {
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    if (showOnOpened)
        group->alpha = 1.0f;
}

void WindowCanvasGroup::OnOpenedRemoved(UiEntity* /*entity*/) {
    engine::CanvasGroup* group = _group.Get();
    if (group == nullptr)
        return;
    if (controlInteractableState) {
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    // With this off the group stays visible after closing, while input may still be cut above.
    if (hideOnClosed)
        group->alpha = 0.0f;
}

} // namespace Ostrel
