/*
 * Tests an overlay that fades and scales in, stays up for a minimum time and then plays the same
 * sequence backwards. Each test calls FadeIn and FadeOut and runs whole frames in between, then
 * reads the canvas group, the scale, the material and the direction of the sequence. A close asked
 * for too early is kept as scheduled until 0.25 s of game time have passed.
 */
#include "Engine/Render/Material.h"
#include "Engine/Ui/Image.h"
#include "Sources/Features/Ui/Widgets/TransitionEffectView.h"
#include "Tests/Sources/Features/Ui/UiWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace Ostrel {
namespace {

class TransitionEffectViewTest : public ::testing::Test {
protected:
    TransitionEffectViewTest() {
        engine::GameObject& object = world_.runtime.CreateGameObject("Transition");
        rect_ = &object.AddComponent<engine::RectTransform>();
        group_ = &object.AddComponent<engine::CanvasGroup>();
        image_ = &object.AddComponent<engine::Image>();
        // The shared material is set before Init, which replaces it on the image with the view's
        // own copy. The fixture keeps the original to check that it stays untouched.
        image_->SetMaterial(shared_);
        view_ = &object.AddComponent<TransitionEffectView>();
        view_->image = image_;
        view_->globalRectTransform = rect_;
        view_->globalCanvas = group_;
        view_->Init(world_.contexts, world_.tweens.manager());
    }
    void Run(float seconds) {
        // Rounds to the nearest frame, since a float quotient may fall just below a whole number
        // and a plain cast would lose a frame: 0.06 s are 3 frames of 0.02 s.
        const auto frames = static_cast<int>(std::lround(seconds / Testing::UiWorld::kFrame));
        world_.Frames(frames);
    }

    Testing::UiWorld world_;
    std::shared_ptr<engine::Material> shared_ = std::make_shared<engine::Material>();
    engine::RectTransform* rect_ = nullptr;
    engine::CanvasGroup* group_ = nullptr;
    engine::Image* image_ = nullptr;
    TransitionEffectView* view_ = nullptr;
};

TEST_F(TransitionEffectViewTest, StartsHiddenOnACopyOfTheMaterial) {
    EXPECT_NE(image_->material(), shared_);
    EXPECT_EQ(image_->material(), view_->material());
    EXPECT_FLOAT_EQ(group_->alpha, 0.0f);
    EXPECT_FALSE(group_->blocksRaycasts);
    EXPECT_FALSE(group_->interactable);
    EXPECT_FLOAT_EQ(rect_->transform().localScale().x, 8.0f);
}

TEST_F(TransitionEffectViewTest, AShowPlaysToTheFullOverlayWithoutTouchingTheSharedMaterial) {
    view_->FadeIn();
    // 30 frames are enough for the whole sequence: alpha goes from 0 to 1 and the scale from 8 to
    // 1.
    Run(0.6f);
    EXPECT_FLOAT_EQ(group_->alpha, 1.0f);
    EXPECT_TRUE(group_->blocksRaycasts);
    EXPECT_TRUE(group_->interactable);
    EXPECT_NEAR(rect_->transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(view_->material()->GetFloat(TransitionEffectView::kTransitionProperty), 1.0f);
    // The property must not even exist on the shared material; a write there would reach every
    // image that uses it.
    EXPECT_FALSE(shared_->HasFloat(TransitionEffectView::kTransitionProperty));
}

TEST_F(TransitionEffectViewTest, AnEarlyCloseWaitsForTheMinimumShowTime) {
    view_->FadeIn();
    Run(0.1f);
    // Asked for after 0.1 s of 0.25 s. At 0.2 s the overlay is still up, at 0.26 s the scheduled
    // close has begun and the flag is cleared.
    view_->FadeOut();
    EXPECT_TRUE(view_->closeScheduled());
    Run(0.1f);
    EXPECT_FALSE(view_->sequence().IsBackwards()) << "0.2 s shown: still up";
    Run(0.06f);
    EXPECT_TRUE(view_->sequence().IsBackwards()) << "0.25 s passed: playing back";
    EXPECT_FALSE(view_->closeScheduled());
    Run(1.0f);
    EXPECT_FLOAT_EQ(group_->alpha, 0.0f);
    EXPECT_FALSE(group_->blocksRaycasts) << "back at the start nothing is caught";
}

TEST_F(TransitionEffectViewTest, TheMinimumShowTimeIsGameTime) {
    view_->FadeIn();
    world_.runtime.time().SetTimeScale(0.0f);
    // At time scale 0 these frames add nothing to the show time, so the close that follows must
    // still wait. After the scale returns to 1, 0.3 s are more than the minimum.
    Run(1.0f);
    view_->FadeOut();
    Run(0.5f);
    EXPECT_TRUE(view_->closeScheduled()) << "no game time has passed";
    EXPECT_FALSE(view_->sequence().IsBackwards());
    world_.runtime.time().SetTimeScale(1.0f);
    Run(0.3f);
    EXPECT_TRUE(view_->sequence().IsBackwards());
}

TEST_F(TransitionEffectViewTest, AShowDuringTheBackwardPlayStartsOver) {
    view_->FadeIn();
    Run(0.6f);
    view_->FadeOut();
    Run(0.1f);
    ASSERT_TRUE(view_->sequence().IsBackwards());
    // A new show drops the backward play and begins at elapsed 0, not from the point the play had
    // reached.
    view_->FadeIn();
    EXPECT_FALSE(view_->sequence().IsBackwards());
    EXPECT_FLOAT_EQ(view_->sequence().Elapsed(), 0.0f);
    Run(0.6f);
    EXPECT_FLOAT_EQ(group_->alpha, 1.0f);
}

TEST(TransitionEffectViewSetUp, StartingShownCompletesAtOnce) {
    Testing::UiWorld world;
    engine::GameObject& object = world.runtime.CreateGameObject("Transition");
    auto& rect = object.AddComponent<engine::RectTransform>();
    auto& group = object.AddComponent<engine::CanvasGroup>();
    auto& image = object.AddComponent<engine::Image>();
    auto& view = object.AddComponent<TransitionEffectView>();
    view.image = &image;
    view.globalRectTransform = &rect;
    view.globalCanvas = &group;
    // Has to be set before Init, which then puts the overlay at its end state itself; no FadeIn
    // and no frame follow.
    view.disableResetOnStart = true;
    view.Init(world.contexts, world.tweens.manager());
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    EXPECT_TRUE(group.blocksRaycasts);
}

TEST(TransitionEffectViewSetUp, MissingPartsAreReported) {
    Testing::UiWorld world;
    auto log = std::make_shared<engine::RecordingLogSink>();
    world.runtime.log().AddSink(log);
    auto& view = world.runtime.CreateGameObject("Bare").AddComponent<TransitionEffectView>();
    view.Init(world.contexts, world.tweens.manager());
    // With no image, rect or canvas group assigned, showing, 20 frames and closing must still run
    // through, leaving only the logged message.
    view.FadeIn();
    world.Frames(20);
    view.FadeOut();
    EXPECT_TRUE(log->ContainsFrom(TransitionEffectView::kLogSource, "needs an image"));
}

} // namespace
} // namespace Ostrel
