/*
 * Covers small UI controls: a canvas group switch, a tween toggle, a slider stepper and a label
 * that shows the product name. Each test builds an object with the components it needs, calls the
 * control directly and reads the result from the neighbouring component, without stepping the
 * engine. A recording log sink, attached in the fixture's constructor, captures what the controls
 * report when the component they work on is absent.
 */
#include "_OstrelCommon/Scripts/Ui/KitControls.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Device/ApplicationInfo.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/Slider.h"
#include "_OstrelCommon/Scripts/Ui/ProjectNameLabel.h"
#include "_OstrelCommon/Scripts/Ui/UiTextLabel.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ostrel::Common {
namespace {

class KitControlsTest : public ::testing::Test {
protected:
    // The sink already exists here, since members are initialised before the constructor body
    // runs.
    KitControlsTest() { runtime_.log().AddSink(log_); }

    engine::Runtime runtime_;
    std::shared_ptr<engine::RecordingLogSink> log_ = std::make_shared<engine::RecordingLogSink>();
};

TEST_F(KitControlsTest, TheSwitchShowsWithItsFlagsAndHidesWithNone) {
    engine::GameObject& object = runtime_.CreateGameObject("Group");
    auto& group = object.AddComponent<engine::CanvasGroup>();
    auto& toggle = object.AddComponent<CanvasGroupSwitch>();
    // These two settings are the reverse of each other so that Show can be seen to copy each one,
    // not to turn everything on.
    toggle.interactable = false;
    toggle.ignoreParentGroups = true;
    toggle.Hide();
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    EXPECT_FALSE(group.interactable);
    EXPECT_FALSE(group.blocksRaycasts);
    // Hiding clears this flag too, although the switch is configured with it on.
    EXPECT_FALSE(group.ignoreParentGroups);
    toggle.Show();
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    EXPECT_FALSE(group.interactable) << "shown with the configured flags";
    EXPECT_TRUE(group.blocksRaycasts);
    EXPECT_TRUE(group.ignoreParentGroups);
}

TEST_F(KitControlsTest, ToggleShowsAnythingThatIsNotFullyVisible) {
    engine::GameObject& object = runtime_.CreateGameObject("Group");
    auto& group = object.AddComponent<engine::CanvasGroup>();
    auto& toggle = object.AddComponent<CanvasGroupSwitch>();
    // The value 0.999 shows that anything short of full alpha counts as hidden, so the toggle
    // shows the group. Only the call after the loop, which starts from exactly 1, hides it.
    const float alphas[] = {0.5f, 0.0f, 0.999f};
    for (float alpha : alphas) {
        group.alpha = alpha;
        toggle.Toggle();
        EXPECT_FLOAT_EQ(group.alpha, 1.0f) << alpha;
    }
    toggle.Toggle();
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
}

TEST_F(KitControlsTest, MissingPartsAreReportedInsteadOfUsed) {
    engine::GameObject& object = runtime_.CreateGameObject("Bare");
    // None of these components has the part it drives, so each call must log under its own source
    // and return without crashing.
    object.AddComponent<CanvasGroupSwitch>().Toggle();
    object.AddComponent<ToggleTween>().Toggle();
    object.AddComponent<SliderModifier>().SliderIncrease();
    EXPECT_TRUE(log_->ContainsFrom(CanvasGroupSwitch::kLogSource, "no canvas group"));
    EXPECT_TRUE(log_->ContainsFrom(ToggleTween::kLogSource, "no tween"));
    EXPECT_TRUE(log_->ContainsFrom(SliderModifier::kLogSource, "no slider"));
}

TEST_F(KitControlsTest, TheSliderStepsByItsAmountWithinItsRange) {
    engine::GameObject& object = runtime_.CreateGameObject("Slider");
    object.AddComponent<engine::RectTransform>();
    auto& slider = object.AddComponent<engine::Slider>();
    slider.SetValue(0.85f);
    auto& steps = object.AddComponent<SliderModifier>();
    // The default step is 0.1: 0.85 goes to 0.95, and the next step would reach 1.05 but stops at
    // 1. With a step of 0.25, decreasing then gives 0.75.
    steps.SliderIncrease();
    EXPECT_FLOAT_EQ(slider.value(), 0.95f);
    steps.SliderIncrease();
    EXPECT_FLOAT_EQ(slider.value(), 1.0f) << "the slider clamps";
    steps.changeAmount = 0.25f;
    steps.SliderDecrease();
    EXPECT_FLOAT_EQ(slider.value(), 0.75f);
}

TEST_F(KitControlsTest, TheProjectNameLabelShowsTheProductName) {
    engine::GameObject& object = runtime_.CreateGameObject("Title");
    object.AddComponent<engine::RectTransform>();
    auto& label = object.AddComponent<UiTextLabel>();
    // The label is added first, and its text is checked without a step, so the name has to be
    // written as this component is added.
    object.AddComponent<ProjectNameLabel>();
    // An empty product name would match a label that was never written, so the test stops here in
    // that case.
    ASSERT_FALSE(engine::BuiltApplicationInfo().productName.empty());
    EXPECT_EQ(label.Text(), engine::BuiltApplicationInfo().productName);
}

} // namespace
} // namespace Ostrel::Common
