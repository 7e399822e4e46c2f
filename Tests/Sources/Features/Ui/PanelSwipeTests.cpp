/*
 * Drives the panel swipe with a scripted finger and checks the scroller, the published scroll
 * position and the current panel. The swipe feeds the pointer to the scroller, publishes a
 * position on the ui context and asks for another panel through an input entity, which the panel
 * feature answers in the next frame. The scroller's own position and the published one must be
 * told apart: after a release the first may drift while the second rests on the target. Distances
 * are in panels, so 200 pixels of finger are one panel.
 */
#include "Engine/Core/Runtime.h"
#include "Engine/Device/Screen.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/VirtualInputDevice.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/GameState/GameStateTypes.h"
#include "Sources/Features/SmartReferences/SmartReference.h"
#include "Sources/Features/Ui/Config/UiConfig.h"
#include "Sources/Features/Ui/Panels/Scroller.h"
#include "Sources/Features/Ui/Panels/Systems/PanelSystem.h"
#include "Sources/Features/Ui/Panels/Systems/PanelVariableStepSystem.h"
#include "Sources/Generated/Input/InputCleanupSystems.h"
#include "Sources/Generated/Input/InputMatcher.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace Ostrel {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kY = 900.0f;

// Three panels on a 1080 x 1920 screen with the code's swipe defaults (a
// pixel of drag is 0.005 panel, leftwards towards higher panels), the panel
// feature and the swipe stepped as a frame runs them: the input point, the
// fixed step, then the per-frame systems. The pointer is a scripted finger.
class PanelSwipeTest : public ::testing::Test {
protected:
    PanelSwipeTest() {
        for (int i = 0; i < 3; ++i) {
            references_[i] = std::make_shared<SmartReference>();
            panels_[i] = contexts_.ui().CreateEntity();
            panels_[i]->isPanel(true);
            panels_[i]->AddIndex(i);
            panels_[i]->AddSmartReference(references_[i]);
        }
        // The default panel is named by the very reference object that the middle panel's entity
        // carries.
        config_.panels.defaultPanel = references_[1];
        container_->Bind<UiConfig>().FromInstance(config_);
        container_->Bind<FrameTimer>().FromInstance(timer_);
        container_->Bind<engine::Runtime>().FromInstance(runtime_);
        container_->Bind<engine::Input>().FromInstance(input_);
        container_->Bind<engine::Screen>().FromInstance(screen_);
        // The order is fixed from here: the container is built, the systems are injected from it,
        // and only then are they initialized, with the panels already in place.
        container_->Build();
        panelSystem_.InjectSelfAndChildren(*container_);
        swipe_.InjectSelfAndChildren(*container_);
        panelSystem_.Initialize();
        swipe_.Initialize();
        timer_.Start();
        contexts_.meta().ReplaceGameState(GameState::MainMenu, GameState::None);
        Frames(30); // half a second: the default panel's change is long past
    }

    // The swipe runs last, so a panel it asks for in this frame is made current in the next one.
    // Tests that release the finger therefore step two or more frames before they read the current
    // panel.
    void Frame() {
        runtime_.Step(kFrame);
        timer_.Update(kFrame);
        panelSystem_.Execute();
        panelSystem_.Cleanup();
        // Clears the handled input entities before the swipe runs; after it, the new request would
        // be gone before the panel feature saw it.
        cleanup_.Execute();
        cleanup_.Cleanup();
        swipe_.Execute();
        swipe_.Cleanup();
        // Read right after the swipe, while its requests still exist, and kept as panel indices
        // across frames.
        for (InputEntity* request :
             contexts_.input().GetGroup(InputMatcher::PanelOpenRequest()).GetEntities())
            requests_.push_back(request->panelOpenRequest().value->index().value);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    void Press(float x) {
        pointerX_ = x;
        device_->TouchDown(0, {x, kY});
        Frame();
    }
    // Moves the finger by dx pixels over `frames` frames, evenly.
    void Move(float dx, int frames) {
        for (int i = 0; i < frames; ++i) {
            // Moving -120 over 60 frames gives 2 pixels, or 0.01 panel, a frame. With zero frames
            // the finger does not move.
            pointerX_ += dx / static_cast<float>(frames);
            device_->TouchMove(0, {pointerX_, kY});
            Frame();
        }
    }
    // Lifts the finger `dx` pixels further on, in the frame of the last move.
    void Release(float dx = 0.0f) {
        // Without a move event before it, the new place and the release reach the systems in the
        // same frame.
        pointerX_ += dx;
        device_->TouchUp(0, {pointerX_, kY});
        Frame();
    }

    Scroller& scroller() { return *contexts_.ui().panelHorizontalScroller().value; }
    float scrollPosition() { return contexts_.ui().panelHorizontalScrollPosition().value; }
    int currentIndex() {
        UiEntity* current = contexts_.ui().currentPanelEntity();
        // -1 is no valid index, so a missing current panel fails a comparison instead of reading
        // through null.
        return current != nullptr ? current->index().value : -1;
    }
    // Changes the panel by a request, as the swipe does. The number of frames sets how long ago
    // the change was when the test goes on, which the swipe takes into account. The list is
    // cleared so that a test counts only its own requests.
    void MakeCurrentAndWait(int index, int frames) {
        contexts_.input().CreateEntity()->AddPanelOpenRequest(panels_[index]);
        Frames(frames);
        requests_.clear();
    }

    Contexts contexts_;
    // Members are built in this order: the input and the timer below take the runtime, and the
    // input also takes the device above it.
    engine::Runtime runtime_;
    std::shared_ptr<engine::VirtualInputDevice> device_ = std::make_shared<engine::VirtualInputDevice>();
    engine::Input input_{runtime_, device_};
    engine::Screen screen_{1080, 1920, 400.0f};
    UiConfig config_;
    FrameTimer timer_{runtime_.time()};
    std::shared_ptr<engine::DiContainer> container_ = engine::DiContainer::Create("swipe");
    PanelSystem panelSystem_{contexts_};
    PanelVariableStepSystem swipe_{contexts_};
    InputCleanupSystems cleanup_{contexts_};
    std::array<std::shared_ptr<SmartReference>, 3> references_;
    std::array<UiEntity*, 3> panels_{};
    std::vector<int> requests_;
    float pointerX_ = 540.0f;
};

TEST_F(PanelSwipeTest, TheScrollerIsSetUpAndFollowsEveryPanelChange) {
    EXPECT_EQ(currentIndex(), 1);
    EXPECT_FLOAT_EQ(scrollPosition(), 1.0f);
    EXPECT_FLOAT_EQ(scroller().Position().x, 1.0f);
    EXPECT_EQ(scroller().Size(), glm::vec2(2.0f, 1.0f)) << "three panels span 2; the height stays 1";
    EXPECT_FLOAT_EQ(scroller().possibleOvershoot, 0.33f);
    EXPECT_FLOAT_EQ(scroller().dragScale, -0.005f);
    MakeCurrentAndWait(0, 2);
    EXPECT_FLOAT_EQ(scrollPosition(), 0.0f);
    EXPECT_FLOAT_EQ(scroller().Position().x, 0.0f);

    // A minimised window reports no width: it counts as one pixel.
    screen_.SetSize(0, 0);
    Frame();
    // The drag for a whole screen width is constant, 5.4 panels: 5.4 / 1080 = 0.005 a pixel, and
    // 5.4 a pixel on a width of one.
    EXPECT_FLOAT_EQ(scroller().dragScale, -0.005f * 1080.0f);
}

TEST_F(PanelSwipeTest, APressAndReleaseWithoutMovementChangesNothing) {
    Press(540.0f);
    Frames(3);
    Release();
    Frames(3);
    EXPECT_EQ(currentIndex(), 1);
    EXPECT_FLOAT_EQ(scrollPosition(), 1.0f);
    EXPECT_TRUE(requests_.empty());
}

TEST_F(PanelSwipeTest, ATwitchBelowTheThresholdIsNoDragYetSwipesOnePanel) {
    Press(540.0f);
    Move(-2.0f, 1);
    EXPECT_FALSE(scroller().IsDraggingHorizontally()) << "buttons stay clickable";
    EXPECT_FLOAT_EQ(scrollPosition(), 1.0f) << "the scroll position does not follow it";
    Release(-2.0f);
    // Samples 0.01, 0.01 and the release's 0: 0.4 panels a second, the same way as the 0.02 moved.
    EXPECT_NEAR(scroller().ReleasedVelocity().x, 0.4f, 1e-3f);
    // The velocity of 0.4 and the 0.02 moved together pass the threshold of 0.33, though the
    // finger never counted as dragging. The request exists already, but the panel changes a frame
    // later.
    EXPECT_EQ(requests_, std::vector<int>{2});
    Frames(2);
    EXPECT_EQ(currentIndex(), 2);
    EXPECT_FLOAT_EQ(scrollPosition(), 2.0f);
}

TEST_F(PanelSwipeTest, ASlowDragPastHalfWayChangesPanelBeforeTheRelease) {
    Press(540.0f);
    // 120 pixels are 0.6 panel, from 1 to 1.6. Panel 2 becomes the nearest at 1.5.
    Move(-120.0f, 60); // one second, to 1.6
    EXPECT_TRUE(scroller().IsDraggingHorizontally());
    EXPECT_NEAR(scrollPosition(), 1.6f, 1e-4f);
    EXPECT_EQ(currentIndex(), 2) << "made current while the finger is down";
    EXPECT_FLOAT_EQ(scroller().Position().x, scrollPosition()) << "the change does not pull the drag back";
    const std::size_t requestsDuringDrag = requests_.size();
    // The window holds nine samples, so twelve frames at rest push out every one that had
    // movement.
    Frames(12); // the finger rests: the velocity window fills with zeros
    Release();
    EXPECT_FLOAT_EQ(scroller().ReleasedVelocity().x, 0.0f);
    EXPECT_EQ(requests_.size(), requestsDuringDrag) << "no request on the release";
    EXPECT_FLOAT_EQ(scrollPosition(), 2.0f);
    EXPECT_FLOAT_EQ(scroller().Position().x, 2.0f);
}

TEST_F(PanelSwipeTest, AFlickJustAfterAPanelChangeOnlyRounds) {
    struct Case {
        int waitFrames;
        int panel;
        float position;
    };
    // 0.1 s after the change the flick rounds; 0.5 s after, it swipes on.
    for (const Case& c : {Case{6, 0, 0.0f}, Case{30, 1, 1.0f}}) {
        // Panel 0 is made current again for each case; only the wait differs, 6 frames or 30.
        MakeCurrentAndWait(0, c.waitFrames);
        Press(540.0f);
        // 0.3 is less than half a panel, so rounding leads back to panel 0 and only a swipe can
        // reach panel 1.
        Move(-60.0f, 3); // past the threshold, to 0.3, in 0.05 s
        ASSERT_TRUE(scroller().IsDraggingHorizontally());
        Release();
        Frames(2);
        EXPECT_EQ(currentIndex(), c.panel) << c.waitFrames;
        EXPECT_FLOAT_EQ(scrollPosition(), c.position) << c.waitFrames;
        EXPECT_EQ(requests_.empty(), c.panel == 0) << c.waitFrames;
    }
}

TEST_F(PanelSwipeTest, DragsStopAThirdOfAPanelBeyondTheEndsAndSnapBack) {
    struct Case {
        int start;
        float dx;
        float bound;
    };
    // 400 pixels would be two panels, to -2 or to 4. The drag stops at 0 - 0.33 and at 2 + 0.33
    // instead.
    for (const Case& c : {Case{0, 400.0f, -0.33f}, Case{2, -400.0f, 2.33f}}) {
        MakeCurrentAndWait(c.start, 30);
        Press(540.0f);
        Move(c.dx, 40);
        EXPECT_NEAR(scrollPosition(), c.bound, 1e-5f) << c.start;
        // At rest long enough to empty the velocity window, so the release can only round to the
        // nearest panel.
        Frames(12);
        Release();
        Frames(2);
        EXPECT_EQ(currentIndex(), c.start);
        EXPECT_FLOAT_EQ(scrollPosition(), static_cast<float>(c.start));
        EXPECT_TRUE(requests_.empty());
    }
}

TEST_F(PanelSwipeTest, ALockedNeighbourStopsTheDragAndKeepsTheCurrentPanel) {
    panels_[2]->isPanelLocked(true);
    Press(540.0f);
    Move(-80.0f, 20); // to 1.4: still nearest to panel 1
    EXPECT_NEAR(scrollPosition(), 1.4f, 1e-4f);
    // Up to 0.2 further at 0.02 a frame, so the drag is cut off part of the way and the remaining
    // moves come after its end.
    Move(-40.0f, 10); // past 1.5: panel 2 would be nearest
    EXPECT_FALSE(scroller().IsDragging()) << "the drag ended";
    EXPECT_FLOAT_EQ(scrollPosition(), 1.0f);
    EXPECT_NEAR(scroller().Position().x, 1.0f, 0.05f) << "moved back (then drifting with the release)";
    // Half a panel more if it still counted. The finger has not been lifted, so no new drag may
    // start from it.
    Move(-100.0f, 10);
    Release();
    Frames(2);
    EXPECT_FLOAT_EQ(scrollPosition(), 1.0f) << "the rest of the gesture is ignored";
    EXPECT_EQ(currentIndex(), 1);
    EXPECT_TRUE(requests_.empty());

    // A flick towards it: the release asks for it, finds it locked and stays.
    Frames(30);
    Press(540.0f);
    // 0.15 panel in two frames: too short to round to panel 2, fast enough to ask for it.
    Move(-30.0f, 2);
    Release();
    Frames(2);
    EXPECT_EQ(currentIndex(), 1);
    EXPECT_FLOAT_EQ(scrollPosition(), 1.0f);
    EXPECT_TRUE(requests_.empty());
}

// The velocity is the distance in the window over its time: eight moves of 0.05 make 0.4 panel in
// 9 / 60 = 0.15 seconds, about 2.67 panels a second.
TEST_F(PanelSwipeTest, TheReleaseFrameSamplesThePointerTwice) {
    Press(540.0f);
    Move(-200.0f, 20); // 10 px a frame: 0.05 panel, 3 panels a second
    Release(-10.0f);   // one more 10 px move, then the release's own sample of it at rest
    // Nine samples: eight moves and a zero.
    EXPECT_NEAR(scroller().ReleasedVelocity().x, 3.0f * 8.0f / 9.0f, 1e-3f);
}

TEST_F(PanelSwipeTest, AfterAReleaseTheScrollerDriftsWhileThePositionStaysOnTheTarget) {
    Press(540.0f);
    Move(-40.0f, 4);
    Release();
    Frames(3);
    EXPECT_EQ(currentIndex(), 2);
    EXPECT_FLOAT_EQ(scrollPosition(), 2.0f);
    EXPECT_GT(scroller().ReleasedVelocity().x, 0.0f);
    EXPECT_GT(scroller().Position().x, 2.0f) << "still drifting with the decaying velocity";
    // One second, enough for the velocity to decay to zero.
    for (int i = 0; i < 60; ++i)
        Frame();
    EXPECT_FLOAT_EQ(scroller().ReleasedVelocity().x, 0.0f) << "it dies out";
    EXPECT_FLOAT_EQ(scrollPosition(), 2.0f);

    // The next drag continues from the scroller's own place.
    const float from = scroller().Position().x;
    // The scroller stopped a little past 2, so the expected value is reckoned from there and not
    // from the published 2.
    Press(540.0f);
    Move(40.0f, 4); // back by 0.2
    EXPECT_NEAR(scrollPosition(), from - 0.2f, 1e-4f);
}

TEST_F(PanelSwipeTest, AWindowOpeningMidDragEndsItWhereItWas) {
    Press(540.0f);
    Move(-60.0f, 6); // to 1.3
    ASSERT_NEAR(scrollPosition(), 1.3f, 1e-4f);
    contexts_.ui().isCurrentWindow(true);
    Frame();
    EXPECT_FALSE(scroller().IsDragging());
    // The window closes while the finger is still down. The moves that follow belong to the ended
    // gesture and must not take the drag up again.
    contexts_.ui().isCurrentWindow(false);
    Move(-100.0f, 5);
    Release();
    Frames(3);
    // The position neither follows those moves nor snaps to a panel, because no release is handled
    // for a drag that has already ended.
    EXPECT_NEAR(scrollPosition(), 1.3f, 1e-4f) << "until the next change or drag";
    EXPECT_EQ(currentIndex(), 1);
    EXPECT_TRUE(requests_.empty());
}

TEST_F(PanelSwipeTest, TheMainMenusOwnCanvasWindowDoesNotStopTheDrag) {
    // Set after the systems were injected, so they have to read this same config object for the
    // canvas to be recognised.
    config_.gameStateCanvases.mainMenuRef = std::make_shared<SmartReference>();
    UiEntity* canvas = contexts_.ui().CreateEntity();
    canvas->AddSmartReference(config_.gameStateCanvases.mainMenuRef);
    canvas->isCurrentWindow(true);
    Press(540.0f);
    Move(-60.0f, 6);
    EXPECT_TRUE(scroller().IsDraggingHorizontally());
    EXPECT_NEAR(scrollPosition(), 1.3f, 1e-4f);
    // The entity stays the current window and loses only the reference that marked it as the
    // menu's canvas.
    canvas->RemoveSmartReference(); // any other window does
    Frame();
    EXPECT_FALSE(scroller().IsDragging());
}

TEST_F(PanelSwipeTest, ADragAtTimeScaleZeroMovesWithoutVelocity) {
    ASSERT_TRUE(runtime_.time().SetTimeScale(0.0f));
    Press(540.0f);
    // 200 pixels are exactly one panel, so rounding alone reaches panel 2 and no velocity is
    // needed.
    Move(-200.0f, 10); // to 2
    Release();
    Frames(2);
    EXPECT_EQ(scroller().ReleasedVelocity(), glm::vec2(0.0f));
    // With no time passing, a velocity taken as distance over time would divide by zero; this
    // catches a NaN or an infinity reaching the position.
    EXPECT_TRUE(std::isfinite(scroller().Position().x));
    EXPECT_FLOAT_EQ(scroller().Position().x, 2.0f);
    EXPECT_EQ(currentIndex(), 2);
    EXPECT_FLOAT_EQ(scrollPosition(), 2.0f);
}

TEST_F(PanelSwipeTest, OutsideTheMainMenuThePointerIsNotFed) {
    contexts_.meta().ReplaceGameState(GameState::Gameplay, GameState::MainMenu);
    Press(540.0f);
    Move(-200.0f, 10);
    Release();
    Frames(2);
    // Not even the press arrived, which is stricter than no drag being recognised.
    EXPECT_FALSE(scroller().IsDragProcedureStarted());
    EXPECT_FLOAT_EQ(scroller().Position().x, 1.0f);
    EXPECT_EQ(currentIndex(), 1);
}

TEST(PanelSwipeOffsetTest, NeedsVelocityAndDisplacementTheSameWayAndPastTheThreshold) {
    struct Case {
        float velocity, displacement;
        int offset;
    };
    // The first three cases have a zero or opposite directions and give 0 whatever their size. In
    // the others the two amounts add up: 0.2 + 0.1 = 0.3 stays under 0.33, 0.2 + 0.14 = 0.34
    // passes it. The result is one panel at most, even at a velocity of 5, and its sign is the
    // common direction.
    for (const Case& c : {Case{0.0f, 0.4f, 0}, Case{0.5f, 0.0f, 0}, Case{-0.5f, 0.2f, 0}, Case{0.2f, 0.1f, 0},
                          Case{0.2f, 0.14f, 1}, Case{-0.3f, -0.1f, -1}, Case{5.0f, 0.01f, 1}}) {
        EXPECT_EQ(PanelHorizontalScrollSystem::SwipeOffset(c.velocity, c.displacement, 0.33f), c.offset)
            << c.velocity << " " << c.displacement;
    }
}

} // namespace
} // namespace Ostrel
