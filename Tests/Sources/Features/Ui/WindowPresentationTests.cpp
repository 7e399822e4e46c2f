/*
 * Checks when window parts and the top bar are visible and when they take input. The first fixture
 * builds a window with a background and a panel and follows its open and close sequences on
 * unscaled time, reading the root group for visibility and input and the two parts for progress. A
 * smaller fixture checks the view that simply mirrors the opened flag. The last one drives the bar
 * through game states and the window stack, where the topmost window decides. Input switches in
 * the frame of the request, while alpha follows over time.
 */
#include "Sources/Features/Ui/TopBar/TopBarVisibilityController.h"
#include "Sources/Features/Ui/Windows/Presentation/WindowAnimation.h"
#include "Tests/Sources/Features/Ui/UiWorld.h"

#include <gtest/gtest.h>

namespace Ostrel {
namespace {

constexpr float kTolerance = 1e-3f;

class WindowAnimationTest : public ::testing::Test, protected Testing::UiWorld {
protected:
    // Builds the hierarchy first, hands the background and the panel to the animation, and calls
    // Init before the single step that puts the window in its hidden state. The tests start from
    // there.
    void SetUp() override {
        window_ = &AddWindow("Shop");
        root_ = window_->gameObject().GetComponent<engine::CanvasGroup>();
        engine::GameObject& dim = runtime.CreateGameObject("Background");
        dim.transform().SetParent(&window_->gameObject().transform());
        background_ = &dim.AddComponent<engine::CanvasGroup>();
        engine::GameObject& body = runtime.CreateGameObject("Panel");
        body.transform().SetParent(&window_->gameObject().transform());
        panel_ = &body.transform();
        animation_ = &window_->gameObject().AddComponent<WindowAnimation>();
        animation_->background = dim.AddComponent<engine::RectTransform>();
        animation_->mainPanel = body.AddComponent<engine::RectTransform>();
        animation_->Init(tweens.manager());
        // The shop opens while the game stands still.
        ASSERT_TRUE(runtime.time().SetTimeScale(0.0f));
        runtime.Step(kFrame);
    }
    // Frames of 0.05 s until `seconds` have passed since the request's frame.
    void Seconds(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f)
            Frame(0.05f);
    }
    // True only if both flags are on, so a false result says that at least one is off, not which.
    bool TakesInput() const { return root_->interactable && root_->blocksRaycasts; }

    Window* window_ = nullptr;
    engine::CanvasGroup* root_ = nullptr;
    engine::CanvasGroup* background_ = nullptr;
    engine::Transform* panel_ = nullptr;
    WindowAnimation* animation_ = nullptr;
};

TEST_F(WindowAnimationTest, HiddenUntilOpenedThenOpensOnUnscaledTime) {
    EXPECT_EQ(root_->alpha, 0.0f);
    EXPECT_FALSE(TakesInput());
    EXPECT_NEAR(panel_->localScale().x, 0.0f, kTolerance);
    EXPECT_NEAR(background_->alpha, 0.0f, kTolerance);

    window_->Open();
    Frame(0.05f);
    EXPECT_EQ(root_->alpha, 1.0f);
    EXPECT_TRUE(TakesInput()) << "visible and interactable at once";
    Seconds(0.3f);
    EXPECT_NEAR(background_->alpha, 1.0f, kTolerance) << "the background is in after 0.3 s";
    // The bound is wide because the panel is mid-way and its curve may lie on either side of 1;
    // only the end value is checked closely.
    EXPECT_LT(std::abs(panel_->localScale().x - 1.0f), 0.5f);
    // Brings the total to 0.55 s after the request's frame, just past the panel's 0.5 s.
    Seconds(0.25f);
    EXPECT_NEAR(panel_->localScale().x, 1.0f, kTolerance) << "the panel is at full scale after 0.5 s";
}

TEST_F(WindowAnimationTest, ClosingBlocksInputAtOnceShrinksThenFades) {
    window_->Open();
    Seconds(0.6f);
    window_->Close();
    Frame(0.05f);
    EXPECT_FALSE(TakesInput());
    // The root stays visible while its parts animate out; it drops to 0 only at the end, or the
    // shrinking would not be seen.
    EXPECT_EQ(root_->alpha, 1.0f);
    // The close on a timeline: at 0.2 s the background is still full, at 0.5 s the panel has
    // shrunk to nothing and the background is part-way out, and at 0.65 s everything is hidden.
    Seconds(0.2f);
    EXPECT_NEAR(background_->alpha, 1.0f, kTolerance) << "the background waits 0.3 s";
    Seconds(0.3f);
    EXPECT_NEAR(panel_->localScale().x, 0.0f, kTolerance);
    EXPECT_GT(background_->alpha, 0.0f);
    Seconds(0.15f);
    EXPECT_NEAR(background_->alpha, 0.0f, kTolerance);
    EXPECT_EQ(root_->alpha, 0.0f);
}

TEST_F(WindowAnimationTest, ReopeningDuringTheCloseJumpsItToItsEndAndOpensFromTheStart) {
    window_->Open();
    Seconds(0.6f);
    window_->Close();
    // Stops inside the close, before the background's 0.3 s wait is over, so the background is
    // still fully opaque when the window opens again.
    Seconds(0.2f);
    window_->Open();
    Frame(0.05f);
    EXPECT_EQ(root_->alpha, 1.0f);
    EXPECT_TRUE(TakesInput());
    // Had the close merely been dropped, the background would still be near 1 here. A low value
    // shows that it was reset first.
    EXPECT_LT(background_->alpha, 0.5f) << "the open sequence starts again from a clear background";
    Seconds(0.6f);
    EXPECT_NEAR(background_->alpha, 1.0f, kTolerance);
    EXPECT_NEAR(panel_->localScale().x, 1.0f, kTolerance);
    // The end of a close sets the root to 0. That has to happen before the open shows the root, or
    // the window would be open but invisible.
    EXPECT_EQ(root_->alpha, 1.0f) << "the jumped close sequence left the window visible";
}

TEST_F(WindowAnimationTest, WithoutTheCloseAnimationEverythingHidesInTheSameFrame) {
    animation_->playCloseAnimation = false;
    window_->Open();
    Seconds(0.6f);
    window_->Close();
    Frame(0.05f);
    // One frame is enough: with the flag off, no part waits for a tween.
    EXPECT_EQ(root_->alpha, 0.0f);
    EXPECT_FALSE(TakesInput());
    EXPECT_EQ(background_->alpha, 0.0f);
}

class WindowCanvasGroupTest : public ::testing::Test, protected Testing::UiWorld {};

TEST_F(WindowCanvasGroupTest, FollowsTheFlagAndShowsAWindowAlreadyOpenAtOnce) {
    Window& window = AddWindow("Plain");
    window.gameObject().AddComponent<WindowCanvasGroup>();
    auto* group = window.gameObject().GetComponent<engine::CanvasGroup>();
    runtime.Step(kFrame);
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->blocksRaycasts);
    window.Open();
    Frame();
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->interactable);

    // An element whose entity is open before its post-creation pass.
    engine::GameObject& late = AddElement("Late");
    auto& lateGroup = late.AddComponent<engine::CanvasGroup>();
    // Set by hand so that the 1 checked at the end can only come from the view.
    lateGroup.alpha = 0.0f;
    late.AddComponent<WindowCanvasGroup>();
    late.GetComponent<UiObjectEntity>()->CreateEntity();
    // The flag is already set when the view gets its first step, so the view has to read the
    // present state and not just wait for a change.
    EntityOf(late)->isOpened(true);
    runtime.Step(kFrame);
    EXPECT_EQ(lateGroup.alpha, 1.0f);
}

// Builds a bar and two windows that differ only in the marker component that asks for the bar to
// be hidden, so any difference between them comes from that marker.
class TopBarTest : public ::testing::Test, protected Testing::UiWorld {
protected:
    void SetUp() override {
        engine::GameObject& bar = runtime.CreateGameObject("TopBar");
        group_ = &bar.AddComponent<engine::CanvasGroup>();
        controller_ = &bar.AddComponent<TopBarVisibilityController>();
        controller_->Init(contexts, tweens.manager());
        plain_ = &AddWindow("Plain");
        covering_ = &AddWindow("Covering");
        covering_->gameObject().AddComponent<NoTopBarWindow>();
        runtime.Step(kFrame);
    }
    void Seconds(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f)
            Frame(0.05f);
    }
    bool TakesInput() const { return group_->interactable && group_->blocksRaycasts; }

    engine::CanvasGroup* group_ = nullptr;
    TopBarVisibilityController* controller_ = nullptr;
    Window* plain_ = nullptr;
    Window* covering_ = nullptr;
};

TEST_F(TopBarTest, InvisibleAtStartFadesInForTheMainMenuAndOutForPlay) {
    EXPECT_EQ(group_->alpha, 0.0f);
    EXPECT_FALSE(TakesInput()) << "an invisible bar must not swallow taps";
    gameState.SetState(GameState::MainMenu);
    Frame(0.05f);
    EXPECT_TRUE(TakesInput());
    // About 0.25 s after the request the fade is part-way, hence the strict bounds on both sides;
    // another 0.3 s ends it.
    Seconds(0.2f);
    EXPECT_GT(group_->alpha, 0.0f);
    EXPECT_LT(group_->alpha, 1.0f);
    Seconds(0.3f);
    EXPECT_NEAR(group_->alpha, 1.0f, kTolerance);
    gameState.SetState(GameState::PreGameplay);
    Frame(0.05f);
    // Input goes off with the request and not at the end of the fade, so a bar on its way out
    // takes no taps.
    EXPECT_FALSE(TakesInput());
    Seconds(0.5f);
    EXPECT_NEAR(group_->alpha, 0.0f, kTolerance);
}

TEST_F(TopBarTest, AWindowThatHidesTheBarOnTopOfTheStackHidesIt) {
    gameState.SetState(GameState::MainMenu);
    Seconds(0.6f);
    struct Case {
        Window* window;
        bool open;
        bool shown;
    };
    // The steps build on each other. The covering window hides the bar, the plain one above it
    // brings it back, closing the plain one uncovers the hiding window again, and closing that
    // leaves the bar to the main menu, which shows it.
    for (const Case& c : {Case{covering_, true, false}, Case{plain_, true, true}, Case{plain_, false, false},
                          Case{covering_, false, true}}) {
        c.open ? c.window->Open() : c.window->Close();
        Frame(0.05f);
        // The wanted state flips in the first frame; the alpha is compared only after the fade has
        // had its time.
        EXPECT_EQ(controller_->state(), c.shown);
        Seconds(0.5f);
        EXPECT_NEAR(group_->alpha, c.shown ? 1.0f : 0.0f, kTolerance);
    }
}

TEST_F(TopBarTest, AnInstantHideDuringAFadeInLeavesTheBarHidden) {
    gameState.SetState(GameState::MainMenu);
    Seconds(0.2f);
    gameState.SetState(GameState::TitleScreen);
    Frame(0.05f);
    // Gives a fade-in that was left running the time to raise the alpha again; the exact 0 shows
    // that it was stopped.
    Seconds(0.5f);
    EXPECT_EQ(group_->alpha, 0.0f);
    EXPECT_FALSE(TakesInput());
}

} // namespace
} // namespace Ostrel
