/*
 * Tests for views that react to the game state: a button asks for a change, while a canvas group,
 * a window and particle effects show or hide by state, result and loading count. Each test adds a
 * view to a runtime object, sets its fields, calls Init, and then drives the shared gameState and
 * contexts. The views are read only after events or frames have run, because changes reach them
 * through that delivery. The order of the changes matters, since later steps start from what
 * earlier ones left behind.
 */
#include "Engine/Ui/ParticleSystem.h"
#include "Sources/Features/GameMode/Services/GameModeService.h"
#include "Sources/Features/GameState/Systems/GameStateSystem.h"
#include "Sources/Features/GameState/Views/GameResultParticles.h"
#include "Sources/Features/GameState/Views/GameStateButton.h"
#include "Sources/Features/GameState/Views/GameStateCanvasGroup.h"
#include "Sources/Features/Ui/Buttons/ButtonWrapper.h"
#include "Tests/Sources/Features/Ui/UiWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ostrel {
namespace {

class GameStateViewTest : public ::testing::Test, protected Testing::UiWorld {
protected:
    // Built from contexts, which lives in the UiWorld base and so exists before this member is
    // initialised.
    GameModeService gameMode_{contexts};
};

TEST_F(GameStateViewTest, AButtonToGameOverAsksForTheStateAndTheResultInOneTap) {
    gameState.SetState(GameState::Gameplay);
    engine::GameObject& object = AddElement("GiveUp");
    auto& button = object.AddComponent<ButtonWrapper>();
    auto& stateButton = object.AddComponent<GameStateButton>();
    // The button carries both a target state and a result, so one submit has to produce two
    // requests. Both fields are set before Init and before the first step.
    stateButton.dstState = GameState::GameOver;
    stateButton.gameResult = GameResult::Failure;
    stateButton.Init(gameState);
    runtime.Step(kFrame);

    button.ForceSubmit();
    FixedStep();
    // The requests are flattened to strings so that one comparison checks their kind, value,
    // number and order. A duplicate or a missing request fails it just as a wrong value does.
    std::vector<std::string> requests;
    for (InputEntity* entity : contexts.input().GetEntities()) {
        if (entity->hasGameStateChangeRequest())
            requests.push_back("state " +
                               std::to_string(static_cast<int>(entity->gameStateChangeRequest().value)));
        if (entity->hasGameResultChangeRequest())
            requests.push_back("result " +
                               std::to_string(static_cast<int>(entity->gameResultChangeRequest().newResult)));
    }
    EXPECT_EQ(requests, (std::vector<std::string>{"state 5", "result 2"}));

    // Already in the target state: nothing is asked for.
    for (InputEntity* entity : contexts.input().GetEntities())
        entity->Destroy();
    // The old requests are destroyed first, so the count of 0 below can only hold if the second
    // submit created no input entity. The state now equals dstState, which is the case where the
    // button stays quiet.
    gameState.SetState(GameState::GameOver);
    button.ForceSubmit();
    FixedStep();
    EXPECT_EQ(contexts.input().count(), 0u);
}

TEST_F(GameStateViewTest, ACanvasGroupWaitingForLoadingShowsOnlyOnceTheTasksAreDone) {
    engine::GameObject& object = runtime.CreateGameObject("Hud");
    auto& group = object.AddComponent<engine::CanvasGroup>();
    auto& view = object.AddComponent<GameStateCanvasGroup>();
    // Gameplay is the only listed state, so the starting state counts as not listed and the group
    // must be hidden straight away, with no loading count needed.
    view.states = {GameState::Gameplay};
    view.waitForLoadingToComplete = true;
    view.Init(contexts);
    DeliverEvents();
    EXPECT_EQ(group.alpha, 0.0f) << "applied at once: None is not listed";

    // The count is raised before the state changes, so the show is already held back when the
    // Gameplay event arrives. Going from 2 to 1 is not enough to release it; only 0 is.
    contexts.ui().ReplaceLoadingTasksCount(2);
    gameState.SetState(GameState::Gameplay);
    DeliverEvents();
    EXPECT_EQ(group.alpha, 0.0f) << "two tasks still load";
    contexts.ui().ReplaceLoadingTasksCount(1);
    DeliverEvents();
    EXPECT_EQ(group.alpha, 0.0f);
    contexts.ui().ReplaceLoadingTasksCount(0);
    DeliverEvents();
    EXPECT_EQ(group.alpha, 1.0f);
    EXPECT_TRUE(group.blocksRaycasts);

    // Leaving the state before loading ends turns the pending show into a pending hide.
    contexts.ui().ReplaceLoadingTasksCount(1);
    // The group is visible at this point and one task is loading. GameOver, Gameplay and MainMenu
    // then ask for hide, show and hide, yet alpha stays 1 until the count reaches 0. Only the last
    // request is applied then, which gives alpha 0.
    gameState.SetState(GameState::GameOver);
    DeliverEvents();
    gameState.SetState(GameState::Gameplay);
    DeliverEvents();
    gameState.SetState(GameState::MainMenu);
    DeliverEvents();
    EXPECT_EQ(group.alpha, 1.0f);
    contexts.ui().ReplaceLoadingTasksCount(0);
    DeliverEvents();
    EXPECT_EQ(group.alpha, 0.0f);
}

TEST_F(GameStateViewTest, TheGameOverWindowFollowsStateResultModeAndLoading) {
    Window& window = AddWindow("Victory");
    auto& view = window.gameObject().AddComponent<GameOverWindow>();
    view.result = GameResult::Success;
    // The window is limited to the Default mode, and the mode service is left as constructed, so
    // the steps below vary only state, result and loading.
    view.modes = {GameMode::Default};
    view.Init(contexts, gameState, gameMode_);
    // One loading task stays open through the whole table. That is what lets the main menu row
    // expect an open window; the end of loading is tested separately at the bottom.
    contexts.ui().ReplaceLoadingTasksCount(1);
    Frame();

    struct Case {
        const char* what;
        GameState state;
        GameResult result;
        bool open;
    };
    // The rows run in order on one window, so each expectation depends on the row before it. The
    // main menu row expects the window to be open because it follows a game over with success, not
    // because MainMenu opens it.
    const Case steps[] = {
        {"game over, result not yet set", GameState::GameOver, GameResult::None, true},
        {"game over with success", GameState::GameOver, GameResult::Success, true},
        {"back in the main menu from it", GameState::MainMenu, GameResult::Success, true},
        {"any other state", GameState::PreGameplay, GameResult::Success, false},
        {"game over again", GameState::GameOver, GameResult::Success, true},
        {"a failure", GameState::GameOver, GameResult::Failure, false},
    };
    for (const Case& step : steps) {
        // Only values that differ are set, so a row raises just its own change. The second row,
        // for example, keeps GameOver and changes the result from None to Success.
        if (step.state != gameState.CurrentState())
            gameState.SetState(step.state);
        if (step.result != gameState.CurrentGameResult())
            gameState.SetGameResult(step.result);
        Frames(2);
        EXPECT_EQ(window.IsOpened(), step.open) << step.what;
    }
    // The last row closed the window with a failure. It has to be open again here, or the closing
    // check after loading ends would pass without showing anything.
    gameState.SetGameResult(GameResult::Success);
    Frames(2);
    ASSERT_TRUE(window.IsOpened());
    contexts.ui().ReplaceLoadingTasksCount(0);
    Frames(2);
    EXPECT_FALSE(window.IsOpened()) << "the end of loading closes it";
}

TEST_F(GameStateViewTest, ResultParticlesPlayForTheirResultAndDieOutWhenTheGameOverEnds) {
    struct Effect {
        GameResultParticles* view;
        engine::ParticleSystem* particles;
        engine::ParticleSystem* child;
    };
    // Builds a chain of three objects: the view on top, a particle system below it and another
    // below that. The view's own object has no particle system, so it has to find the effect among
    // its descendants.
    auto addEffect = [&](const std::string& name, GameResult result) {
        engine::GameObject& object = runtime.CreateGameObject(name);
        engine::GameObject& burst = runtime.CreateGameObject(name + "Burst");
        burst.transform().SetParent(&object.transform());
        engine::GameObject& sparks = runtime.CreateGameObject(name + "Sparks");
        sparks.transform().SetParent(&burst.transform());
        Effect effect{&object.AddComponent<GameResultParticles>(),
                      &burst.AddComponent<engine::ParticleSystem>(),
                      &sparks.AddComponent<engine::ParticleSystem>()};
        for (engine::ParticleSystem* ps : {effect.particles, effect.child}) {
            // With playOnAwake off, any playing seen later was started by the view. The rate of 50
            // a second and the lifetime of 2 seconds leave particles alive when emission has just
            // stopped.
            ps->playOnAwake = false;
            ps->emissionRate = 50.0f;
            ps->startLifetime = 2.0f;
        }
        effect.view->result = result;
        effect.view->Init(contexts);
        return effect;
    };
    const Effect win = addEffect("Confetti", GameResult::Success);
    const Effect lose = addEffect("Rain", GameResult::Failure);
    gameState.SetState(GameState::Gameplay);
    Frames(2);
    EXPECT_FALSE(win.particles->isPlaying());

    gameState.SetState(GameState::GameOver);
    gameState.SetGameResult(GameResult::Success);
    Frames(5);
    EXPECT_TRUE(win.particles->isEmitting());
    EXPECT_TRUE(win.child->isEmitting()) << "the effect plays with its children";
    EXPECT_FALSE(lose.particles->isPlaying()) << "another result's effect stays still";

    gameState.SetState(GameState::MainMenu);
    // One frame is enough to stop emission but far shorter than the particle lifetime, so the
    // counts below are still above 0.
    Frames(1);
    EXPECT_FALSE(win.particles->isEmitting());
    EXPECT_FALSE(win.child->isEmitting());
    EXPECT_GT(win.particles->particleCount(), 0) << "particles already out finish";
    EXPECT_GT(win.child->particleCount(), 0);

    // The count is taken just before the destroy, so the expected drop of exactly one belongs to
    // the winning view, while the losing view keeps its own entity.
    const std::size_t metaEntities = contexts.meta().GetEntities().size();
    runtime.Destroy(win.view->gameObject());
    runtime.Step(kFrame);
    EXPECT_EQ(contexts.meta().GetEntities().size(), metaEntities - 1) << "its listener entity ends with it";
    // The result is still Success, so a new game over must leave the failure effect still, even
    // though the winning view no longer exists.
    gameState.SetState(GameState::GameOver);
    Frames(2);
    EXPECT_FALSE(lose.particles->isPlaying());
}

} // namespace
} // namespace Ostrel
