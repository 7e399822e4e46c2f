/*
 * Reacts to feature unlocking on screen with a one-time popup, elements that follow the locked
 * state, and a tooltip that closes itself. The popup and the locked-state views register for meta
 * events during setup and ask the feature service afresh when one arrives. The tooltip listens to
 * no events: its caller sets the text and toggles it, and a tween and a delayed routine do the
 * rest.
 */
#include "Sources/Features/UnlockableFeatures/Views/UnlockableFeatureViews.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Text/TextLabel.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Ui/Utils/CanvasGroupExtensions.h"
#include "Sources/Features/Ui/Windows/Window.h"
#include "Sources/Features/UnlockableFeatures/Services/UnlockableFeatureService.h"

#include <optional>

namespace Ostrel {

// FeatureUnlockedPopup

void FeatureUnlockedPopup::DescribeFields(engine::FieldTable<FeatureUnlockedPopup>& fields) {
    fields.Add("showAtState", &FeatureUnlockedPopup::showAtState);
    fields.Add("featureType", &FeatureUnlockedPopup::featureType);
}

void FeatureUnlockedPopup::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>(), context.Resolve<UnlockableFeatureService>());
}

void FeatureUnlockedPopup::Init(Contexts& contexts, const UnlockableFeatureService& features) {
    _contexts = &contexts;
    _features = &features;
    if (auto* window = gameObject().GetComponent<Window>())
        _window = engine::Ref<Window>(*window);
    else
        runtime().log().Warning(kLogSource, "'{}' has no Window to announce the feature with",
                                gameObject().name());
    // Registered after both pointers are set, because the handler dereferences them without a
    // check.
    _listener.Create(contexts.meta()).AddAnyGameStateListener(static_cast<IAnyGameStateListener*>(this));
    // The window starts closed, whatever state it was saved in, and stays so until the handler
    // opens it.
    if (Window* window = _window.Get())
        window->Close();
}

void FeatureUnlockedPopup::OnDestroy() {
    _listener.Destroy();
    _window = nullptr;
}

void FeatureUnlockedPopup::OnAnyGameState(MetaEntity* /*entity*/, GameState current, GameState /*previous*/) {
    // Other states, a popup already shown and a missing loaded zone all end here, before progress
    // is read.
    if (current != showAtState || _shown || !_contexts->meta().hasLoadedZone())
        return;
    const std::optional<int> progress = _features->GetProgress();
    // Equality, not at least: with an unlock level of 5, progress 5 opens the window, while a
    // player already at 6 gets no late announcement.
    if (!progress || *progress != _features->GetFeatureUnlockLevel(featureType))
        return;
    if (Window* window = _window.Get())
        window->Open();
    // Set even when there was no window to open, so the check runs to this point only once per
    // object.
    _shown = true;
}

// HideLockedFeatureView and ShowLockedFeatureView

void HideLockedFeatureView::DescribeFields(engine::FieldTable<HideLockedFeatureView>& fields) {
    fields.Add("type", &HideLockedFeatureView::type);
}

void ShowLockedFeatureView::DescribeFields(engine::FieldTable<ShowLockedFeatureView>& fields) {
    fields.Add("type", &ShowLockedFeatureView::type);
}

void LockedFeatureViewBase::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>(), context.Resolve<UnlockableFeatureService>());
}

void LockedFeatureViewBase::Init(Contexts& contexts, const UnlockableFeatureService& features) {
    _features = &features;
    if (auto* group = gameObject().GetComponent<engine::CanvasGroup>())
        _canvasGroup = engine::Ref<engine::CanvasGroup>(*group);
    else
        runtime().log().Warning("LockedFeatureView", "'{}' has no CanvasGroup to show or hide",
                                gameObject().name());
    // The three events can each change the answer or the moment it is needed, and all lead to
    // Apply. Setup itself does not call it, so the group keeps its authored look until one
    // arrives.
    MetaEntity& listener = _listener.Create(contexts.meta());
    listener.AddAnyLoadedLevelListener(static_cast<IAnyLoadedLevelListener*>(this));
    listener.AddAnyLoadedZoneListener(static_cast<IAnyLoadedZoneListener*>(this));
    listener.AddAnyGameStateListener(static_cast<IAnyGameStateListener*>(this));
}

void LockedFeatureViewBase::OnDestroy() {
    _listener.Destroy();
    _canvasGroup = nullptr;
}

void LockedFeatureViewBase::OnAnyLoadedLevel(MetaEntity* /*entity*/,
                                             const std::shared_ptr<LevelConfig>& /*value*/, int /*index*/) {
    Apply();
}

void LockedFeatureViewBase::OnAnyLoadedZone(MetaEntity* /*entity*/,
                                            const std::shared_ptr<ZoneConfig>& /*value*/, int /*index*/,
                                            const std::shared_ptr<ZoneList>& /*zoneList*/) {
    Apply();
}

void LockedFeatureViewBase::OnAnyGameState(MetaEntity* /*entity*/, GameState /*current*/,
                                           GameState /*previous*/) {
    Apply();
}

void LockedFeatureViewBase::Apply() {
    // Comparing the two flags lets one line serve both subclasses: an unlocked feature gives true
    // == true for the hiding view, which is shown, and true == false for the showing view, which
    // is not.
    if (engine::CanvasGroup* group = _canvasGroup.Get())
        CanvasGroupExtensions::SetActive(*group, _features->IsFeatureUnlocked(type) == ActiveWhenUnlocked());
}

// UnlockedFeatureTooltip

void UnlockedFeatureTooltip::Inject(engine::InjectContext& context) {
    Init(context.Resolve<engine::tween::TweenManager>());
}

void UnlockedFeatureTooltip::Awake() {
    // Called for its side effect of caching the label before the first text arrives.
    Label();
    // Starts at zero scale to match the closed state that _open begins with.
    transform().SetLocalScale(glm::vec3(0.0f));
}

engine::TextLabel* UnlockedFeatureTooltip::Label() {
    // Searches the children only while no label is held, so UpdateValue works even before Awake
    // has run.
    if (!_label)
        if (auto* label = gameObject().GetComponentInChildren<engine::TextLabel>(true))
            _label = engine::Ref<engine::TextLabel>(*label);
    return _label.Get();
}

void UnlockedFeatureTooltip::UpdateValue(std::string desc) {
    if (engine::TextLabel* label = Label())
        label->SetText(std::move(desc));
}

void UnlockedFeatureTooltip::SwitchOpen() {
    // The flag flips at once, before the tween ends, so a second call during the animation
    // reverses it.
    _open = !_open;
    ScaleTo(_open ? 1.0f : 0.0f);
    if (!_open)
        return;
    // Drops the countdown of an earlier opening. Opened at 0 s, closed at 2 s and reopened at 4 s,
    // the tooltip closes itself at 9 s, not at 5 s.
    StopAllRoutines();
    StartRoutine(CloseDelayed());
}

void UnlockedFeatureTooltip::ScaleTo(float scale) {
    // The running tween is ended first, or two tweens would drive the same scale towards different
    // targets.
    _tween.Kill();
    // Before injection there is no tween manager, so the scale jumps straight to its target.
    if (_tweens != nullptr)
        _tween = engine::tween::Scale(*_tweens, transform(), scale, kTweenDuration);
    else
        transform().SetLocalScale(glm::vec3(scale));
}

engine::Task<> UnlockedFeatureTooltip::CloseDelayed() {
    co_await runtime().WaitForSeconds(kCloseDelay);
    // Closes directly and not through SwitchOpen, which would toggle: a tooltip closed by hand
    // during the wait stays closed.
    ScaleTo(0.0f);
    _open = false;
}

} // namespace Ostrel
