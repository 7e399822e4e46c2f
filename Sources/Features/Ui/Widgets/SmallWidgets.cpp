/*
 * Implements several independent widgets that share a pattern: injection supplies a service, Init
 * finds components on the widget's own object and prepares what is needed, and later calls only
 * replay or update it. Tweens meant for replay are built once, kept alive after they finish and
 * linked to the widget's object. Most references are optional, and a missing one usually makes the
 * call do nothing.
 */
#include "Sources/Features/Ui/Widgets/SmallWidgets.h"

#include "Engine/Assets/FieldCodecs.h"
#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/CloneMap.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Text/TextLabel.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/RectTransform.h"
#include "Sources/Features/Ui/Utils/CanvasGroupExtensions.h"
#include "_OstrelCommon/Scripts/Localization/LocalizationService.h"

#include <utility>

namespace Ostrel {

// RandomHintLabel

void RandomHintLabel::DescribeFields(engine::FieldTable<RandomHintLabel>& fields) {
    fields.Add("hintLocalizationKeys", &RandomHintLabel::hintLocalizationKeys,
               "Keys of the hints, one drawn");
}

void RandomHintLabel::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Common::LocalizationService>());
}

void RandomHintLabel::Init(Common::LocalizationService& localizationService) {
    _localizationService = &localizationService;
    _label = gameObject().GetComponent<engine::TextLabel>();
    SetRandom();
}

void RandomHintLabel::SetRandom() {
    // Checked on each draw, because SetRandom is public and can be called before Init has found
    // the label and the service.
    if (hintLocalizationKeys.empty() || _label == nullptr || _localizationService == nullptr) {
        runtime().log().Warning(kLogSource, "'{}' has {}; it shows no hint", gameObject().name(),
                                hintLocalizationKeys.empty() ? "no hint keys" : "no label");
        return;
    }
    const int index = runtime().random().Range(0, static_cast<int>(hintLocalizationKeys.size()));
    _label->SetText(
        _localizationService->GetLocalizedText(hintLocalizationKeys[static_cast<std::size_t>(index)]));
}

// ElementDotWidget

void ElementDotWidget::DescribeFields(engine::FieldTable<ElementDotWidget>& fields) {
    fields.Add("insideDot", &ElementDotWidget::insideDot, "Scaled to show the state");
}

void ElementDotWidget::Inject(engine::InjectContext& context) {
    // When nothing is resolved, a manager handed over earlier through SetTweens is kept.
    if (auto* tweens = context.TryResolve<engine::tween::TweenManager>())
        _tweens = tweens;
}

// Shows the state through the inner dot's scale, 1 for on and 0 for off; no object is activated or
// deactivated. Without a tween manager the scale is set at once.
void ElementDotWidget::SetActive(bool value) {
    engine::GameObject* dot = insideDot.Get();
    if (dot == nullptr)
        return;
    if (_tweens == nullptr) {
        dot->transform().SetLocalScale(glm::vec3(value ? 1.0f : 0.0f));
        return;
    }
    // A quick change of state could otherwise leave two tweens writing the same scale.
    _tweens->Kill(&dot->transform());
    if (value)
        engine::tween::Scale(*_tweens, dot->transform(), 1.0f, 0.4f).SetEase(engine::tween::Ease::OutBack);
    else
        engine::tween::Scale(*_tweens, dot->transform(), 0.0f, 0.3f).SetEase(engine::tween::Ease::Linear);
}

// ElementDotListWidget

void ElementDotListWidget::DescribeFields(engine::FieldTable<ElementDotListWidget>& fields) {
    fields.Add("dotTemplate", &ElementDotListWidget::dotTemplate, "The dot copied into the row");
}

// With 3 dots present, a count of 5 adds two, and a later count of 2 hides the last three for
// reuse. The on or off state of the dots is not touched, so follow with Set to show the current
// one.
void ElementDotListWidget::SpawnDots(int count) {
    const ElementDotWidget* original = dotTemplate.Get();
    while (original != nullptr && static_cast<int>(_spawnedDots.size()) < count) {
        engine::GameObject& copy = runtime().Instantiate(original->gameObject(), &transform());
        auto* dot = copy.GetComponent<ElementDotWidget>();
        // Without a dot to store, the list would not grow and the loop would never end.
        if (dot == nullptr)
            break;
        // A copy that received no manager of its own borrows the template's, so that it animates
        // instead of jumping.
        if (dot->tweens() == nullptr)
            dot->SetTweens(original->tweens());
        _spawnedDots.emplace_back(*dot);
    }
    for (std::size_t i = 0; i < _spawnedDots.size(); ++i)
        if (ElementDotWidget* dot = _spawnedDots[i].Get())
            dot->gameObject().SetActive(static_cast<int>(i) < count);
}

// Turns on the dot at index and turns off the others, hidden ones included. An index outside the
// row, such as -1, turns them all off.
void ElementDotListWidget::Set(int index) {
    for (std::size_t i = 0; i < _spawnedDots.size(); ++i)
        if (ElementDotWidget* dot = _spawnedDots[i].Get())
            dot->SetActive(static_cast<int>(i) == index);
}

// CustomToggle

void CustomToggle::DescribeFields(engine::FieldTable<CustomToggle>& fields) {
    fields.Add("handlePosition", &CustomToggle::handlePosition, "The handle that jumps sides");
}

void CustomToggle::Awake() {
    // The callback captures this, so the connection is held in a scoped member that ends with the
    // widget.
    if (auto* toggle = gameObject().GetComponent<engine::Toggle>())
        _toggleConnection = toggle->onValueChanged().Connect([this](bool on) { OnSwitch(on); });
    // The position the handle has in the scene becomes its "on" position, so the scene must place
    // it on that side.
    if (engine::RectTransform* handle = handlePosition.Get())
        handleAnchoredPosition = handle->anchoredPosition();
}

void CustomToggle::OnSwitch(bool on) {
    // Both axes are negated: (20, 0) becomes (-20, 0). The mirror point is therefore the anchor,
    // not the centre of the travel.
    if (engine::RectTransform* handle = handlePosition.Get())
        handle->SetAnchoredPosition(on ? handleAnchoredPosition : -handleAnchoredPosition);
}

// ShakeTargetTransformOnClick

void ShakeTargetTransformOnClick::DescribeFields(engine::FieldTable<ShakeTargetTransformOnClick>& fields) {
    fields.Add("targetTransform", &ShakeTargetTransformOnClick::targetTransform,
               "The object whose rotation is punched");
}

void ShakeTargetTransformOnClick::Inject(engine::InjectContext& context) {
    if (auto* tweens = context.TryResolve<engine::tween::TweenManager>())
        Init(*tweens);
}

// Can run more than once: the button is connected only if it is not yet, and the punch is built
// only if none exists.
void ShakeTargetTransformOnClick::Init(engine::tween::TweenManager& tweens) {
    _tweens = &tweens;
    if (auto* button = gameObject().GetComponent<engine::Button>();
        button != nullptr && !_clickConnection.IsConnected())
        _clickConnection = button->onClick().Connect([this] { OnButtonClick(); });
    engine::GameObject* target = targetTransform.Get();
    if (target == nullptr || _tweener)
        return;
    _tweener = engine::tween::PunchRotation(tweens, target->transform(), {0.0f, 0.0f, 40.0f}, 1.0f, 10, 1.0f);
    // Tied to the widget: it goes with it, also when the tweens go first.
    _tweener.SetEase(engine::tween::Ease::OutQuad).SetAutoKill(false).SetLink(gameObject());
    // Held until a click; otherwise the target would shake as soon as the widget is set up.
    _tweener.Pause();
}

void ShakeTargetTransformOnClick::OnButtonClick() {
    if (!_tweener)
        return;
    // Puts the rotation back first, so that a punch cut short does not leave its offset behind.
    if (_tweener.IsPlaying())
        _tweener.Rewind();
    _tweener.Restart();
}

// AnimatedNotificationWidget

void AnimatedNotificationWidget::DescribeFields(engine::FieldTable<AnimatedNotificationWidget>& fields) {
    fields.Add("optionalLabel", &AnimatedNotificationWidget::optionalLabel,
               "Shows the badge's text (optional)");
    fields.Add("autoShow", &AnimatedNotificationWidget::autoShow, "Shown and animated from the start");
    fields.Add("initialDelay", &AnimatedNotificationWidget::initialDelay, "Seconds before the first loop");
}

void AnimatedNotificationWidget::Inject(engine::InjectContext& context) {
    if (auto* tweens = context.TryResolve<engine::tween::TweenManager>())
        Init(*tweens);
}

// The sequence has to exist before Show or Hide, as both act on it.
void AnimatedNotificationWidget::Init(engine::tween::TweenManager& tweens) {
    _tweens = &tweens;
    _canvas = gameObject().GetComponent<engine::CanvasGroup>();
    // With the pivot at the bottom centre, the squash changes the height from the lower edge, and
    // the badge seems to stand on it.
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>())
        rect->SetPivot({0.5f, 0.0f});
    BuildSequence();
    if (autoShow)
        Show();
    else
        Hide();
}

// One loop runs as follows: squash until 0.3 s, back to full scale by 0.9, squash again by 1.5,
// full scale by 1.8, then rest until 2.2. The inserted moves rise by 7 from 0.4 to 0.9 and sink by
// 7 until 1.4, so each loop ends at the height where it began. initialDelay is read here, and
// changing it after the build has no effect.
void AnimatedNotificationWidget::BuildSequence() {
    if (_seq || _tweens == nullptr)
        return;
    namespace tw = engine::tween;
    engine::Transform& own = transform();
    const glm::vec3 squash(1.2f, 0.7f, 1.2f);
    tw::Sequence sequence = _tweens->CreateSequence();
    sequence.Append(tw::Scale(*_tweens, own, squash, 0.3f).SetEase(tw::Ease::OutQuint));
    sequence.Append(tw::Scale(*_tweens, own, glm::vec3(1.0f), 0.6f).SetEase(tw::Ease::OutBack, 5.0f));
    sequence.Append(tw::Scale(*_tweens, own, squash, 0.6f).SetEase(tw::Ease::InBack, 5.0f));
    sequence.Append(tw::Scale(*_tweens, own, glm::vec3(1.0f), 0.3f).SetEase(tw::Ease::InQuint));
    sequence.Insert(
        0.4f,
        tw::LocalMoveAxis(*_tweens, own, tw::Axis::Y, 7.0f, 0.5f).SetRelative().SetEase(tw::Ease::OutSine));
    sequence.Insert(
        0.9f,
        tw::LocalMoveAxis(*_tweens, own, tw::Axis::Y, -7.0f, 0.5f).SetRelative().SetEase(tw::Ease::InSine));
    sequence.AppendInterval(0.4f);
    sequence.SetLoops(-1, tw::LoopType::Restart)
        .SetDelay(initialDelay)
        .SetAutoKill(false)
        .SetLink(gameObject());
    sequence.Pause();
    _seq = sequence;
}

void AnimatedNotificationWidget::Show() {
    if (_canvas != nullptr)
        CanvasGroupExtensions::SetActive(*_canvas, true);
    if (_seq)
        _seq.Restart(true);
}

// Pausing keeps the sequence for the next Show, which starts it from the beginning.
void AnimatedNotificationWidget::Hide() {
    if (_canvas != nullptr)
        CanvasGroupExtensions::SetActive(*_canvas, false);
    if (_seq)
        _seq.Pause();
}

void AnimatedNotificationWidget::SetText(std::string text) {
    if (engine::TextLabel* label = optionalLabel.Get())
        label->SetText(std::move(text));
}

void ElementDotWidget::RemapReferences(const engine::CloneMap& map) {
    insideDot = map.Remap(insideDot);
}

void CustomToggle::RemapReferences(const engine::CloneMap& map) {
    handlePosition = map.Remap(handlePosition);
}

// Must happen before Init, because the punch is bound to the target's transform when it is built.
void ShakeTargetTransformOnClick::RemapReferences(const engine::CloneMap& map) {
    targetTransform = map.Remap(targetTransform);
}

void AnimatedNotificationWidget::RemapReferences(const engine::CloneMap& map) {
    optionalLabel = map.Remap(optionalLabel);
}

} // namespace Ostrel
