// The score label: which value it shows, how it counts up to it, the change
// animation, and the new-high-score widget.

#include "Engine/Core/Transform.h"
#include "Engine/Text/TextLabel.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Sources/Features/Levels/Views/ScoreLabel.h"
#include "Sources/Generated/Events/GameEventSystems.h"
#include "Tests/Sources/Features/Ui/UiWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace Ostrel {
namespace {

class ScoreLabelTest : public ::testing::Test, protected Testing::UiWorld {
protected:
    // Each call points text_ and widget_ at the newest label, so a test with two labels has to
    // read the texts through the labels' own objects.
    ScoreLabel& Label(ScoreLabel::Mode mode, bool interpolate = true) {
        engine::GameObject& object = AddElement("Score");
        text_ = &object.AddComponent<engine::TextLabel>();
        // A text that no score produces, so a label that never writes cannot pass for one that
        // shows a value.
        text_->SetText("-");
        engine::GameObject& widgetObject = AddElement("NewHighScore", &object);
        widget_ = &widgetObject.AddComponent<engine::CanvasGroup>();
        auto& label = object.AddComponent<ScoreLabel>();
        label.mode = mode;
        label.interpolateScoreValue = interpolate;
        label.newHighScoreWidget = engine::Ref<engine::CanvasGroup>(*widget_);
        label.Init(contexts, &tweens.manager());
        return label;
    }
    void Enter() {
        gameState.SetState(GameState::Gameplay);
        Frame();
    }
    // Execute hands the changed values to the labels, and the frame then moves the count on. Tests
    // that check the moment of delivery call Execute alone.
    void Deliver() {
        gameEvents_.Execute();
        Frame();
    }
    // Lets the counting run out.
    void Settle() { Frames(30); }

    GameEventSystems gameEvents_{contexts};
    engine::TextLabel* text_ = nullptr;
    engine::CanvasGroup* widget_ = nullptr;
};

TEST_F(ScoreLabelTest, EachModeShowsItsOwnValueRoundedUpAndIgnoresTheOther) {
    ScoreLabel& score = Label(ScoreLabel::Mode::Score);
    ScoreLabel& high = Label(ScoreLabel::Mode::HighScore);
    Enter();
    // Both values round up and not to the nearest: 12.2 shows as 13 and 39.5 as 40.
    contexts.game().ReplaceScore(12.2f);
    Deliver();
    contexts.game().ReplaceHighScore(39.5f);
    Deliver();
    Settle();
    EXPECT_EQ(score.gameObject().GetComponent<engine::TextLabel>()->text(), "13");
    EXPECT_EQ(high.gameObject().GetComponent<engine::TextLabel>()->text(), "40");
}

TEST_F(ScoreLabelTest, CountingRisesInWholeNumbersAndEndsOnTheValueRestartingTheAnimation) {
    ScoreLabel& label = Label(ScoreLabel::Mode::Score);
    Enter();
    // Taken before the score changes, as the reference for the scale during and after the
    // animation.
    const glm::vec3 rest = text_->transform().localScale();
    contexts.game().ReplaceScore(12.2f);
    gameEvents_.Execute();
    int previous = 0;
    int steps = 0;
    // Stops just short of half a second, while the count is still running. The check on steps
    // after the loop guards against a frame time so long that hardly any samples were taken.
    for (float t = 0.0f; t < 0.49f; t += kFrame) {
        Frame();
        // std::stoi throws on the initial dash, so the label must show a number from the first
        // frame on.
        const int shown = std::stoi(text_->text());
        EXPECT_GE(shown, previous);
        EXPECT_EQ(static_cast<float>(shown), label.shownValue());
        if (steps > 1) {
            EXPECT_GT(text_->transform().localScale().x, rest.x)
                << "the change animation restarts with each step";
        }
        previous = shown;
        ++steps;
    }
    EXPECT_GT(steps, 10);
    Frames(2);
    EXPECT_EQ(text_->text(), "13");
    Frames(25);
    EXPECT_NEAR(text_->transform().localScale().x, rest.x, 1e-4f)
        << "the animation ends at the label's own scale";
    EXPECT_EQ(text_->color, glm::vec4(1.0f)) << "and its own colour";
}

TEST_F(ScoreLabelTest, ANewValueWhileCountingFinishesTheOldCountFirst) {
    Label(ScoreLabel::Mode::Score);
    Enter();
    contexts.game().ReplaceScore(10.0f);
    Deliver();
    Frame();
    contexts.game().ReplaceScore(20.0f);
    gameEvents_.Execute();
    // No frame has run since the second value arrived, so the jump to 10 comes from the delivery
    // itself. The count to 20 follows in the frames after it.
    EXPECT_EQ(text_->text(), "10") << "the running count was completed";
    Settle();
    EXPECT_EQ(text_->text(), "20");
}

TEST_F(ScoreLabelTest, WithCountingOffTheValueShowsAtOnce) {
    ScoreLabel& label = Label(ScoreLabel::Mode::Score, false);
    Enter();
    contexts.game().ReplaceScore(7.01f);
    gameEvents_.Execute();
    // Read straight after delivery, without a frame in between: 7.01 rounds up to 8 and appears in
    // full.
    EXPECT_EQ(text_->text(), "8");
    EXPECT_EQ(label.targetValue(), 8.0f);
}

TEST_F(ScoreLabelTest, TheNewHighScoreWidgetIsHiddenOnEveryStateChangeAndShownByTheFlag) {
    Label(ScoreLabel::Mode::HighScore);
    Enter();
    // Entering gameplay is itself a state change, so the widget is already hidden before the flag
    // is first raised.
    EXPECT_EQ(widget_->alpha, 0.0f);
    EXPECT_FALSE(widget_->blocksRaycasts);
    contexts.game().isNewHighScore(true);
    Deliver();
    EXPECT_EQ(widget_->alpha, 1.0f);
    EXPECT_TRUE(widget_->interactable);
    // The test leaves the flag raised, so it is the state change alone that hides the widget
    // again.
    gameState.SetState(GameState::GameOver);
    Frame();
    EXPECT_EQ(widget_->alpha, 0.0f);
}

} // namespace
} // namespace Ostrel
