/*
 * Checks how value labels turn a number into text and into motion. The fixture puts one label on
 * an engine object with its own tween manager and shows 100 without animation, so a later update
 * counts as a gain or a loss against a known value. Time passes only through explicit tween
 * updates, which lets a test look at the first instant, the middle and the end of an animation.
 * The other tests check formatting, first as a table and then through a label.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Text/TextLabel.h"
#include "Engine/Tween/TweenManager.h"
#include "Sources/Features/Ui/Widgets/ValueLabels.h"
#include "Sources/Utils/Math/IntUtils.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <string>

namespace Ostrel {
namespace {

constexpr float kFrame = 0.05f;
const glm::vec4 kWhite(1.0f);
const glm::vec4 kGreen(0.0f, 1.0f, 0.0f, 1.0f);
const glm::vec4 kRed(1.0f, 0.0f, 0.0f, 1.0f);

class AnimatedValueLabelTest : public ::testing::Test {
protected:
    AnimatedValueLabelTest() {
        label_.SetTweens(&tweens_);
        label_.UpdateValueLabel(100.0f, false);
    }
    void Run(float seconds) {
        // The small margin absorbs float error in the running sum: 0.5 s gives ten frames even if
        // ten additions of 0.05 land just under 0.5.
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame)
            tweens_.Update(kFrame, kFrame);
    }
    engine::Transform& transform() { return object_.transform(); }

    // The manager outlives the engine, whose teardown kills the tweens of its objects.
    engine::tween::TweenManager tweens_;
    engine::Runtime runtime_;
    engine::GameObject& object_ = runtime_.CreateGameObject("Counter");
    engine::TextLabel& text_ = object_.AddComponent<engine::TextLabel>();
    AnimatedValueLabel& label_ = object_.AddComponent<AnimatedValueLabel>();
};

TEST_F(AnimatedValueLabelTest, AGainGrowsBackFromTheLargerScaleWithAGreenFlash) {
    label_.UpdateValueLabel(150.0f, true);
    EXPECT_EQ(text_.text(), "150");
    EXPECT_FLOAT_EQ(label_.Value(), 150.0f);
    // No tween update has run yet, so the jump to 1.2 and the green colour must be set by the call
    // itself.
    EXPECT_FLOAT_EQ(transform().localScale().x, 1.2f);
    EXPECT_EQ(text_.color, kGreen);
    Run(0.5f);
    EXPECT_FLOAT_EQ(transform().localScale().x, 1.0f);
    EXPECT_EQ(text_.color, kWhite);
}

TEST_F(AnimatedValueLabelTest, ALossShakesTheRotationWithARedFlash) {
    // Raises the remembered value without starting a tween, so that 120 is then a loss and nothing
    // else is moving.
    label_.UpdateValueLabel(150.0f, false);
    label_.UpdateValueLabel(120.0f, true);
    EXPECT_EQ(text_.text(), "120");
    EXPECT_EQ(text_.color, kRed);
    EXPECT_FLOAT_EQ(transform().localScale().x, 1.0f) << "no growth on a loss";
    Run(0.1f);
    EXPECT_NE(transform().localRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    Run(0.4f);
    EXPECT_EQ(text_.color, kWhite);
}

TEST_F(AnimatedValueLabelTest, AnEqualValueOrAnUpdateWithoutAnimationAnimatesNothing) {
    label_.UpdateValueLabel(100.0f, true);
    EXPECT_EQ(tweens_.ActiveCount(), 0);
    label_.UpdateValueLabel(300.0f, false);
    EXPECT_EQ(tweens_.ActiveCount(), 0);
    EXPECT_EQ(text_.text(), "300");
    label_.animate = false;
    label_.UpdateValueLabel(10.0f, true);
    EXPECT_EQ(tweens_.ActiveCount(), 0);
}

TEST_F(AnimatedValueLabelTest, AChangeDuringAnAnimationEndsItFirst) {
    label_.UpdateValueLabel(150.0f, true);
    Run(0.1f);
    label_.UpdateValueLabel(200.0f, true);
    EXPECT_FLOAT_EQ(transform().localScale().x, 1.2f) << "grows from the rest scale, not from mid-way";
    // Two tweens, not four: those of the first change are gone instead of running beside the new
    // ones.
    EXPECT_EQ(tweens_.ActiveCount(), 2);
    Run(0.5f);
    EXPECT_FLOAT_EQ(transform().localScale().x, 1.0f);
}

TEST(ValueLabelFormat, TextsOfPlainPriceAndCustomFormats) {
    struct Case {
        ValueLabelFormat format;
        float value;
        std::string expected;
    };
    // The price form cuts the fraction towards zero, so 1999.9 gives 1999 and -3.7 gives -3. A
    // custom format wins over the price flag, as "12 gold" shows.
    const Case cases[] = {
        {{false, "{0}", false}, 150.0f, "150"},
        {{false, "{0}", false}, 2.5f, "2.5"},
        {{false, "{0}", true}, 1999.9f, IntUtils::ToFormattedPrice(1999)},
        {{false, "{0}", true}, -3.7f, IntUtils::ToFormattedPrice(-3)},
        {{true, "x{0}", false}, 150.0f, "x150"},
        {{true, "{0} gold", true}, 12.0f, "12 gold"},
        {{true, "{1}", false}, 7.0f, "7"}, // names no value: the plain text
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.format.Text(c.value), c.expected) << c.format.customFormat << " " << c.value;
}

TEST(SimpleValueLabel, ShowsTheFormattedValueWhateverTheReset) {
    engine::Runtime runtime;
    engine::GameObject& object = runtime.CreateGameObject("Label");
    auto& text = object.AddComponent<engine::TextLabel>();
    auto& label = object.AddComponent<SimpleValueLabel>();
    label.useCustomFormat = true;
    label.customFormat = "x{0}";
    label.UpdateValueLabel(150.0f, true);
    EXPECT_EQ(text.text(), "x150");
    label.UpdateValueLabel(3.0f, false);
    EXPECT_EQ(text.text(), "x3");
}

} // namespace
} // namespace Ostrel
