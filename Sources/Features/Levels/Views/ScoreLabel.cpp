/*
 * Turns score events into label text and runs the tweens that animate it. Init registers for game
 * state changes, each state change registers afresh for score events, and an event of the chosen
 * mode goes through UpdateTo to Show, either directly or once per step of a counting tween. Show
 * records the value that the next count starts from. Init has to run before events can arrive, and
 * OnDestroy clears the label and drops both listener entities.
 */
#include "Sources/Features/Levels/Views/ScoreLabel.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Scene/SceneFields.h"
#include "Engine/Text/TextLabel.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Ui/Utils/CanvasGroupExtensions.h"

#include <fmt/format.h>
#include <glm/common.hpp>

#include <cmath>

namespace Ostrel {

void ScoreLabel::DescribeFields(engine::FieldTable<ScoreLabel>& fields) {
    fields.Add("mode", &ScoreLabel::mode);
    fields.Add("newHighScoreWidget", &ScoreLabel::newHighScoreWidget);
    fields.Add("animateScoreChange", &ScoreLabel::animateScoreChange);
    fields.Add("interpolateScoreValue", &ScoreLabel::interpolateScoreValue);
    fields.Add("interpolateDuration", &ScoreLabel::interpolateDuration, "seconds of counting");
    fields.Add("labelAnimScaleFrom", &ScoreLabel::labelAnimScaleFrom);
    fields.Add("labelAnimDuration", &ScoreLabel::labelAnimDuration);
    fields.Add("labelAnimColor", &ScoreLabel::labelAnimColor);
}

void ScoreLabel::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Contexts>(), context.TryResolve<engine::tween::TweenManager>());
}

void ScoreLabel::Init(Contexts& contexts, engine::tween::TweenManager* tweens) {
    _contexts = &contexts;
    _tweens = tweens;
    // Registered before the early return below, so an object with no label still drives its
    // new-high-score widget.
    _stateListener.Create(contexts.meta()).AddAnyGameStateListener(static_cast<IAnyGameStateListener*>(this));
    _label = gameObject().GetComponent<engine::TextLabel>();
    if (_label == nullptr || _tweens == nullptr)
        return;
    // One reusable animation: from the larger scale and the flash colour back to the label's own.
    _restScale = _label->transform().localScale();
    _restColor = _label->color;
    float progress = 0.0f;
    // Progress runs from 0 to 1, starting at the enlarged, coloured end. With a rest scale of 1
    // and labelAnimScaleFrom of 1.3, t = 0.5 gives a scale of 1.15. Auto-kill is off so that the
    // finished tween can be restarted.
    _changeAnimation = _tweens
                           ->To<float>([progress]() { return progress; },
                                       [this](float t) {
                                           if (_label == nullptr)
                                               return;
                                           _label->transform().SetLocalScale(
                                               glm::mix(_restScale * labelAnimScaleFrom, _restScale, t));
                                           _label->color = glm::mix(labelAnimColor, _restColor, t);
                                       },
                                       1.0f, labelAnimDuration)
                           .SetEase(engine::tween::Ease::Linear)
                           .SetAutoKill(false)
                           .SetTarget(this)
                           .SetLink(gameObject());
    _changeAnimation.Pause();
}

void ScoreLabel::OnDestroy() {
    // Both tweens are linked to this object and end with it.
    _label = nullptr;
    _stateListener.Destroy();
    // The game context may have been reset under the entity: destroy it only while it still listens.
    _scoreListener.DestroyIf([](GameEntity& entity) { return entity.hasAnyNewHighScoreListener(); });
}

void ScoreLabel::OnAnyGameState(MetaEntity* /*entity*/, GameState /*current*/, GameState /*previous*/) {
    if (_contexts == nullptr)
        return;
    // The game context is reset between levels: listen afresh on every state change.
    _scoreListener.DestroyIf([](GameEntity& entity) { return entity.hasAnyNewHighScoreListener(); });
    GameEntity& listener = _scoreListener.Create(_contexts->game());
    // With no label there is nothing to write a score into, so only the widget's event is listened
    // for.
    if (_label != nullptr) {
        listener.AddAnyScoreListener(static_cast<IAnyScoreListener*>(this));
        listener.AddAnyHighScoreListener(static_cast<IAnyHighScoreListener*>(this));
    }
    // Added with or without a label, which is why the DestroyIf checks test for this listener and
    // not for the score ones.
    listener.AddAnyNewHighScoreListener(static_cast<IAnyNewHighScoreListener*>(this));
    // The widget stays hidden until a new high score is reported and is hidden again on the next
    // state change.
    if (engine::CanvasGroup* widget = newHighScoreWidget.Get())
        CanvasGroupExtensions::SetActive(*widget, false);
}

void ScoreLabel::OnAnyScore(GameEntity* /*entity*/, float value) {
    // Both score events are registered whatever the mode, and the unwanted one is dropped here. A
    // value of 12.3 is shown as 13.
    if (mode == Mode::Score)
        UpdateTo(std::ceil(value));
}

void ScoreLabel::OnAnyHighScore(GameEntity* /*entity*/, float value) {
    if (mode == Mode::HighScore)
        UpdateTo(std::ceil(value));
}

void ScoreLabel::OnAnyNewHighScore(GameEntity* /*entity*/) {
    if (engine::CanvasGroup* widget = newHighScoreWidget.Get())
        CanvasGroupExtensions::SetActive(*widget, true);
}

void ScoreLabel::UpdateTo(float value) {
    _targetValue = value;
    // Without counting the label would never change: show the value at once.
    if (!interpolateScoreValue || _tweens == nullptr) {
        Show(value);
        return;
    }
    // A running count is completed before _shownValue is read, so whatever it shows last becomes
    // the start of the new count.
    if (_counting.IsPlaying())
        _counting.Complete();
    _countedValue = _shownValue;
    _counting = _tweens
                    ->To<float>([this]() { return _countedValue; },
                                [this](float current) {
                                    // Keeps the fraction for the getter while the label gets whole
                                    // numbers: counting from 3 to 5, 3.2 is shown as 4.
                                    _countedValue = current;
                                    Show(std::ceil(current));
                                },
                                value, interpolateDuration)
                    .SetEase(engine::tween::Ease::Linear)
                    .SetTarget(this)
                    .SetLink(gameObject());
}

void ScoreLabel::Show(float value) {
    _shownValue = value;
    if (_label != nullptr)
        _label->SetText(fmt::format("{:.0f}", value + 0.0f)); // + 0 turns -0 into 0
    AnimateChange();
}

void ScoreLabel::AnimateChange() {
    // The animation is inactive when Init built none, for lack of a label or a tween manager.
    if (animateScoreChange && _changeAnimation.IsActive())
        _changeAnimation.Restart();
}

} // namespace Ostrel
