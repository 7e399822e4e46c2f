/*
 * Runs the UI tweens and the data-driven TweenAnimation on components of a live Runtime, which
 * serves as the clock. Run steps the runtime in tenths of a second, the runner bound to it
 * advances its manager, and the tests read the results off the rectangle, image, label or canvas
 * group. The TweenAnimation tests hand that same manager to the component before they step.
 */
#include "Engine/Core/Runtime.h"
#include "Engine/Text/TextLabel.h"
#include "Engine/Tween/TweenAnimation.h"
#include "Engine/Tween/TweenRunner.h"
#include "Engine/Tween/UiTweens.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/RectTransform.h"

#include <gtest/gtest.h>

namespace engine::tween {
namespace {

class UiTweenTest : public ::testing::Test {
protected:
    // Serves the tweens made directly through the manager; the TweenAnimation tests that check
    // values set the ease on the component.
    UiTweenTest() { runner_.manager().SetDefaultEase(Ease::Linear); }

    // Rounds to whole steps of 0.1 s, so pass multiples of 0.1.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 10)); ++i)
            runtime_.Step(0.1f);
    }

    // The declaration order matters: the runner and both references depend on the runtime, so it
    // must be built first and destroyed last.
    Runtime runtime_;
    TweenRunner runner_{runtime_};
    GameObject& object_ = runtime_.CreateGameObject("Panel");
    RectTransform& rect_ = object_.AddComponent<RectTransform>();
};

TEST_F(UiTweenTest, RectangleGraphicAndLabelValuesMoveToTheirEnds) {
    Image& image = object_.AddComponent<Image>();
    GameObject& labelObject = runtime_.CreateGameObject("Label");
    TextLabel& label = labelObject.AddComponent<TextLabel>();
    TweenManager& m = runner_.manager();
    AnchorPos(m, rect_, {100, 50}, 1);
    SizeDelta(m, rect_, {300, 200}, 1);
    Color(m, image, {0, 0, 1, 1}, 1);
    FillAmount(m, image, 0, 1);
    Fade(m, label, 0, 1);
    FontSize(m, label, 72, 1);
    // Set after the tweens are made, yet these are the starting values, since a tween reads its
    // start when it first runs. The font size thus goes from 36 to 72 and is 54 half-way.
    image.SetFillAmount(1);
    label.SetFontSize(36);
    Run(0.5f);
    EXPECT_NEAR(rect_.anchoredPosition().x, 50, 1e-3f);
    EXPECT_NEAR(rect_.sizeDelta().y, 150, 1e-3f);
    EXPECT_NEAR(image.color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(image.fillAmount(), 0.5f, 1e-3f);
    EXPECT_NEAR(label.alpha(), 0.5f, 1e-3f);
    EXPECT_NEAR(label.fontSize(), 54, 1e-3f);
    EXPECT_TRUE(m.IsTweening(&rect_));
    // Destroys the targets in mid-tween. Their tweens must end with them, while the label, on
    // another object, reaches its own end; the final count of 0 shows that none is left over.
    runtime_.DestroyImmediate(object_);
    Run(1.0f);
    EXPECT_NEAR(label.fontSize(), 72, 1e-3f);
    EXPECT_EQ(m.ActiveCount(), 0);
}

TEST_F(UiTweenTest, DataTweenRestartsPlaysBackwardsRewindsAndCompletes) {
    auto& animation = object_.AddComponent<TweenAnimation>();
    animation.SetManager(&runner_.manager());
    animation.animationType = TweenAnimation::Kind::AnchorPos;
    animation.endValue = {100, 0, 0, 0};
    animation.ease = Ease::Linear;
    animation.autoPlay = false;
    Run(0.5f);
    EXPECT_EQ(rect_.anchoredPosition().x, 0) << "waits for a call without auto-play";

    animation.Restart();
    Run(0.5f);
    EXPECT_NEAR(rect_.anchoredPosition().x, 50, 1e-3f);
    // Writes the end value within the call, with no step between, and keeps the tween so that it
    // can play backwards from 100.
    animation.Complete();
    EXPECT_EQ(rect_.anchoredPosition().x, 100);
    EXPECT_TRUE(animation.isComplete());
    animation.PlayBackwards();
    Run(0.3f);
    EXPECT_NEAR(rect_.anchoredPosition().x, 70, 1e-3f);
    animation.Rewind();
    EXPECT_EQ(rect_.anchoredPosition().x, 0);
    EXPECT_FALSE(animation.isPlaying());
    animation.Restart();
    Run(1.0f);
    EXPECT_EQ(rect_.anchoredPosition().x, 100);
    EXPECT_TRUE(animation.tween().IsActive()) << "kept for the next play";
}

TEST_F(UiTweenTest, DataTweenFromFadesACanvasGroupInOnUnscaledTime) {
    auto& group = object_.AddComponent<CanvasGroup>();
    auto& animation = object_.AddComponent<TweenAnimation>();
    animation.SetManager(&runner_.manager());
    animation.animationType = TweenAnimation::Kind::Fade;
    animation.endValue = {0, 0, 0, 0};
    animation.isFrom = true;
    animation.ease = Ease::Linear;
    animation.ignoreTimeScale = true;
    // Stops scaled time, so only a tween on unscaled time can advance. As a "from" tween it starts
    // at the given 0 and rises to the alpha the group had, 1.
    runtime_.time().SetTimeScale(0);
    Run(0.5f);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-3f);
    Run(0.5f);
    EXPECT_EQ(group.alpha, 1.0f);
}

TEST_F(UiTweenTest, DataTweenWithNothingToAnimateLogsAndStaysInactive) {
    auto& animation = object_.AddComponent<TweenAnimation>();
    animation.SetManager(&runner_.manager());
    animation.animationType = TweenAnimation::Kind::Fill;
    animation.autoPlay = false;
    EXPECT_FALSE(animation.tween().IsActive());
    // The object has no image to fill, so there is no tween; the call must cope with that.
    animation.Restart();
    auto& without = runtime_.CreateGameObject("NoManager").AddComponent<TweenAnimation>();
    EXPECT_FALSE(without.tween().IsActive());
}

} // namespace
} // namespace engine::tween
