/*
 * Checks pausing from the button tap to the time scale. Buttons submitted between steps lead to
 * pause requests, which the pause feature handles in the next Step by writing the pause flag in
 * the game context and setting the frame timer's scale to 0 or 1. Game state changes go through
 * the same Step: PreGameplay clears the flag, and leaving play restores the scale.
 */
#include "Sources/Core/Ecs/Feature.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/Pause/Systems/PauseSystems.h"
#include "Sources/Features/Pause/Views/PauseButton.h"
#include "Sources/Features/Ui/Buttons/ButtonWrapper.h"
#include "Tests/Sources/Features/Ui/UiWorld.h"

#include <gtest/gtest.h>

namespace Ostrel {
namespace {

class PauseTest : public ::testing::Test, protected Testing::UiWorld {
protected:
    void SetUp() override {
        auto timeScale = std::make_unique<PauseTimeScaleSystem>(contexts);
        // Init has to come before the std::move further down, after which this pointer is empty.
        timeScale->Init(frameTimer_);
        auto timeScaleReset = std::make_unique<PauseTimeScaleResetSystem>(contexts);
        timeScaleReset->Init(frameTimer_);
        pauseFeature_.Add(std::make_unique<PauseInitSystem>(contexts));
        pauseFeature_.Add(std::make_unique<PauseRequestSystem>(contexts));
        pauseFeature_.Add(std::move(timeScale));
        pauseFeature_.Add(std::move(timeScaleReset));
    }
    // The interface, then the pause feature, as the fixed step orders them.
    void Step() {
        ui.Execute();
        // Running after the interface and before both cleanups lets the feature see a tap's
        // request in the step that handles the tap.
        pauseFeature_.Execute();
        ui.Cleanup();
        inputCleanup.Execute();
    }
    ButtonWrapper& AddPauseButton(bool pause) {
        engine::GameObject& object = AddElement(pause ? "Pause" : "Resume");
        auto& button = object.AddComponent<ButtonWrapper>();
        auto& pauseButton = object.AddComponent<PauseButton>();
        pauseButton.pause = pause;
        pauseButton.Init(contexts);
        return button;
    }
    // Skips entities already flagged, since a flagged request can still be in the context when the
    // test counts.
    int LiveRequests() {
        int live = 0;
        for (InputEntity* entity : contexts.input().GetEntities())
            live += entity->hasPauseRequest() && !entity->isDestroyed() ? 1 : 0;
        return live;
    }

    // The runtime belongs to the UiWorld base, which is built before the members of this class, so
    // its clock can be taken here.
    FrameTimer frameTimer_{runtime.time()};
    // The pause feature's systems, injected by hand.
    Feature pauseFeature_{"Pause"};
};

TEST_F(PauseTest, TheFirstRequestOfAStepWinsAndATapTakesEffectInTheStepThatHandlesIt) {
    ButtonWrapper& pause = AddPauseButton(true);
    ButtonWrapper& resume = AddPauseButton(false);
    runtime.Step(kFrame);
    gameState.SetState(GameState::PreGameplay);
    Step();
    ASSERT_TRUE(contexts.game().hasPause());
    EXPECT_FALSE(contexts.game().pause().value);

    pause.ForceSubmit();
    // This request comes second and is dropped; had the last one won, the flag would be false
    // after the step.
    resume.ForceSubmit();
    Step();
    EXPECT_TRUE(contexts.game().pause().value);
    EXPECT_EQ(frameTimer_.TimeScale(), 0.0f);
    EXPECT_EQ(LiveRequests(), 0) << "every request is flagged for destruction";

    resume.ForceSubmit();
    Step();
    EXPECT_FALSE(contexts.game().pause().value);
    EXPECT_EQ(frameTimer_.TimeScale(), 1.0f);
}

TEST_F(PauseTest, LeavingPlayWhilePausedRestoresTimeAndTheNextRunStartsUnpaused) {
    ButtonWrapper& pause = AddPauseButton(true);
    runtime.Step(kFrame);
    gameState.SetState(GameState::PreGameplay);
    Step();
    gameState.SetState(GameState::Gameplay);
    Step();
    pause.ForceSubmit();
    Step();
    // Asserted first, because without a scale of 0 here the return to 1 below would prove nothing.
    ASSERT_EQ(frameTimer_.TimeScale(), 0.0f);

    gameState.SetState(GameState::GameOver);
    Step();
    EXPECT_EQ(frameTimer_.TimeScale(), 1.0f);
    EXPECT_TRUE(contexts.game().pause().value) << "the flag stays until the next run";
    gameState.SetState(GameState::PreGameplay);
    Step();
    EXPECT_FALSE(contexts.game().pause().value);
    EXPECT_EQ(frameTimer_.TimeScale(), 1.0f);
}

} // namespace
} // namespace Ostrel
