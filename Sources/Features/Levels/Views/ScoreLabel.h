// A label that shows the score or the high score, counting up to each new
// value with a grow-and-flash animation, and a widget for a new high score.
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Di/Injectable.h"
#include "Engine/Tween/Tween.h"
#include "Sources/Features/Ui/Utils/ListenerEntity.h"
#include "Sources/Generated/Events/Interfaces/IAnyGameStateListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyHighScoreListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyNewHighScoreListener.h"
#include "Sources/Generated/Events/Interfaces/IAnyScoreListener.h"
#include "Sources/Generated/Game/GameEntity.h"
#include "Sources/Generated/Meta/MetaEntity.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string_view>
#include <utility>

class Contexts;

namespace engine {
class CanvasGroup;
class TextLabel;
template <typename T>
class FieldTable;
namespace tween {
class TweenManager;
}
} // namespace engine

namespace Ostrel {

enum class ScoreLabelMode : int { Score = 0, HighScore = 1 };

// Pairs each mode with its name; a new mode needs an entry here as well.
inline constexpr std::pair<std::string_view, ScoreLabelMode> kScoreLabelModes[] = {
    {"Score", ScoreLabelMode::Score}, {"HighScore", ScoreLabelMode::HighScore}};
// The argument's value is unused: its type alone picks the overload. The array is returned by
// reference, so its length stays part of the type.
constexpr const auto& EnumEntries(ScoreLabelMode) {
    return kScoreLabelModes;
}

class ScoreLabel final : public engine::Cloneable<ScoreLabel, engine::Behaviour>,
                         public engine::IInjectable,
                         public IAnyGameStateListener,
                         public IAnyScoreListener,
                         public IAnyHighScoreListener,
                         public IAnyNewHighScoreListener {
public:
    using Mode = ScoreLabelMode;

    // Has to be spelled out, since declaring a copy constructor suppresses the implicit one.
    ScoreLabel() = default;
    // Copies the settings only. Listeners, tweens, the found label and the shown values keep their
    // defaults, so a copy needs its own Init and counts from 0. A new setting has to be added to
    // this list, or copies lose it.
    ScoreLabel(const ScoreLabel& other)
        : Cloneable(other)
        , engine::IInjectable(other)
        , IAnyGameStateListener(other)
        , IAnyScoreListener(other)
        , IAnyHighScoreListener(other)
        , IAnyNewHighScoreListener(other)
        , mode(other.mode)
        , newHighScoreWidget(other.newHighScoreWidget)
        , animateScoreChange(other.animateScoreChange)
        , interpolateScoreValue(other.interpolateScoreValue)
        , interpolateDuration(other.interpolateDuration)
        , labelAnimScaleFrom(other.labelAnimScaleFrom)
        , labelAnimDuration(other.labelAnimDuration)
        , labelAnimColor(other.labelAnimColor) {}
    ScoreLabel& operator=(const ScoreLabel&) = delete;

    // Compared on each score event, so a change takes effect with the next one.
    Mode mode = Mode::Score;
    engine::Ref<engine::CanvasGroup> newHighScoreWidget;
    bool animateScoreChange = true;
    bool interpolateScoreValue = true;
    float interpolateDuration = 0.5f;
    // A factor on the label's own scale. Like labelAnimColor it is read at every animation step,
    // while labelAnimDuration is read once, in Init.
    float labelAnimScaleFrom = 1.3f;
    float labelAnimDuration = 0.4f;
    glm::vec4 labelAnimColor{0.0f, 1.0f, 0.0f, 1.0f};

    void Inject(engine::InjectContext& context) override;
    void Init(Contexts& contexts, engine::tween::TweenManager* tweens);

    void OnAnyGameState(MetaEntity* entity, GameState current, GameState previous) override;
    void OnAnyScore(GameEntity* entity, float value) override;
    void OnAnyHighScore(GameEntity* entity, float value) override;
    void OnAnyNewHighScore(GameEntity* entity) override;
    // Restarts the change animation (when it is on).
    void AnimateChange();

    // During a count this trails targetValue and holds whole numbers, rounded up.
    float shownValue() const { return _shownValue; }
    float targetValue() const { return _targetValue; }

    static void DescribeFields(engine::FieldTable<ScoreLabel>& fields);

protected:
    void OnDestroy() override;

private:
    void UpdateTo(float value);
    void Show(float value);

    Contexts* _contexts = nullptr;
    // Stays null after Init when no tween manager is bound; values are then shown without
    // counting.
    engine::tween::TweenManager* _tweens = nullptr;
    engine::TextLabel* _label = nullptr;
    // Lives from Init to OnDestroy, while _scoreListener is replaced on each game state change.
    ListenerEntity<MetaEntity> _stateListener;
    ListenerEntity<GameEntity> _scoreListener;
    float _shownValue = 0.0f;
    float _targetValue = 0.0f;
    float _countedValue = 0.0f; // the counting tween's own value, unrounded
    // The label's look as found in Init, to which the animation returns.
    glm::vec3 _restScale{1.0f};
    glm::vec4 _restColor{1.0f};
    engine::tween::Tween _changeAnimation;
    // Made anew for each counted value, unlike _changeAnimation, which is built once and
    // restarted.
    engine::tween::Tween _counting;
};

} // namespace Ostrel
