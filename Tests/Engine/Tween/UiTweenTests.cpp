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
    UiTweenTest() { runner.manager().SetDefaultEase(Ease::Linear); }

    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 10)); ++i)
            runtime.Step(0.1f);
    }

    Runtime runtime;
    TweenRunner runner{runtime};
    GameObject& object = runtime.CreateGameObject("Panel");
    RectTransform& rect = object.AddComponent<RectTransform>();
};

TEST_F(UiTweenTest, RectangleGraphicAndLabelValuesMoveToTheirEnds) {
    Image& image = object.AddComponent<Image>();
    GameObject& labelObject = runtime.CreateGameObject("Label");
    TextLabel& label = labelObject.AddComponent<TextLabel>();
    TweenManager& m = runner.manager();
    AnchorPos(m, rect, {100, 50}, 1);
    SizeDelta(m, rect, {300, 200}, 1);
    Color(m, image, {0, 0, 1, 1}, 1);
    FillAmount(m, image, 0, 1);
    Fade(m, label, 0, 1);
    FontSize(m, label, 72, 1);
    image.SetFillAmount(1);
    label.SetFontSize(36);
    Run(0.5f);
    EXPECT_NEAR(rect.anchoredPosition().x, 50, 1e-3f);
    EXPECT_NEAR(rect.sizeDelta().y, 150, 1e-3f);
    EXPECT_NEAR(image.color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(image.fillAmount(), 0.5f, 1e-3f);
    EXPECT_NEAR(label.alpha(), 0.5f, 1e-3f);
    EXPECT_NEAR(label.fontSize(), 54, 1e-3f);
    EXPECT_TRUE(m.IsTweening(&rect));
    runtime.DestroyImmediate(object);
    Run(1.0f);
    EXPECT_NEAR(label.fontSize(), 72, 1e-3f);
    EXPECT_EQ(m.ActiveCount(), 0);
}

TEST_F(UiTweenTest, DataTweenRestartsPlaysBackwardsRewindsAndCompletes) {
    auto& animation = object.AddComponent<TweenAnimation>();
    animation.SetManager(&runner.manager());
    animation.animationType = TweenAnimation::Kind::AnchorPos;
    animation.endValue = {100, 0, 0, 0};
    animation.ease = Ease::Linear;
    animation.autoPlay = false;
    Run(0.5f);
    EXPECT_EQ(rect.anchoredPosition().x, 0) << "waits for a call without auto-play";

    animation.Restart();
    Run(0.5f);
    EXPECT_NEAR(rect.anchoredPosition().x, 50, 1e-3f);
    animation.Complete();
    EXPECT_EQ(rect.anchoredPosition().x, 100);
    EXPECT_TRUE(animation.isComplete());
    animation.PlayBackwards();
    Run(0.3f);
    EXPECT_NEAR(rect.anchoredPosition().x, 70, 1e-3f);
    animation.Rewind();
    EXPECT_EQ(rect.anchoredPosition().x, 0);
    EXPECT_FALSE(animation.isPlaying());
    animation.Restart();
    Run(1.0f);
    EXPECT_EQ(rect.anchoredPosition().x, 100);
    EXPECT_TRUE(animation.tween().IsActive()) << "kept for the next play";
}

TEST_F(UiTweenTest, DataTweenFromFadesACanvasGroupInOnUnscaledTime) {
    auto& group = object.AddComponent<CanvasGroup>();
    auto& animation = object.AddComponent<TweenAnimation>();
    animation.SetManager(&runner.manager());
    animation.animationType = TweenAnimation::Kind::Fade;
    animation.endValue = {0, 0, 0, 0};
    animation.isFrom = true;
    animation.ease = Ease::Linear;
    animation.ignoreTimeScale = true;
    runtime.time().SetTimeScale(0);
    Run(0.5f);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-3f);
    Run(0.5f);
    EXPECT_EQ(group.alpha, 1.0f);
}

TEST_F(UiTweenTest, DataTweenWithNothingToAnimateLogsAndStaysInactive) {
    auto& animation = object.AddComponent<TweenAnimation>();
    animation.SetManager(&runner.manager());
    animation.animationType = TweenAnimation::Kind::Fill;
    animation.autoPlay = false;
    EXPECT_FALSE(animation.tween().IsActive());
    animation.Restart();
    auto& without = runtime.CreateGameObject("NoManager").AddComponent<TweenAnimation>();
    EXPECT_FALSE(without.tween().IsActive());
}

} // namespace
} // namespace engine::tween
