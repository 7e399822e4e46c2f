/*
 * Checks the press feedback of a button: scaling down to ButtonTween::kScale on pointer down and
 * back to 1 on pointer up. The fixture sets the time scale to 0, so any change seen comes from
 * tweens that ignore it, moved on by the frames of the UI world.
 */
#include "Sources/Features/Ui/Widgets/ButtonTween.h"
#include "Tests/Sources/Features/Ui/UiWorld.h"

#include <gtest/gtest.h>

namespace Ostrel {
namespace {

class ButtonTweenTest : public ::testing::Test {
protected:
    ButtonTweenTest() {
        engine::GameObject& object = world_.runtime.CreateGameObject("Button");
        press_ = &object.AddComponent<ButtonTween>();
        press_->Init(world_.tweens.manager());
        world_.runtime.time().SetTimeScale(0.0f); // the feedback runs on real time
    }
    float Scale() const { return press_->transform().localScale().x; }

    Testing::UiWorld world_;
    ButtonTween* press_ = nullptr;
    engine::PointerEventData event_;
};

TEST_F(ButtonTweenTest, APressShrinksAndAReleaseGrowsBack) {
    EXPECT_FLOAT_EQ(Scale(), 1.0f) << "prepared, not played";
    press_->OnPointerDown(event_);
    // Six frames are enough for the whole shrink, and the same number for the way back.
    world_.Frames(6);
    EXPECT_FLOAT_EQ(Scale(), ButtonTween::kScale);
    press_->OnPointerUp(event_);
    world_.Frames(6);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(ButtonTweenTest, AQuickReleasePlaysBackFromWhereThePressGot) {
    press_->OnPointerDown(event_);
    // Two frames stop the shrink partway, between full size and kScale.
    world_.Frames(2);
    const float reached = Scale();
    EXPECT_LT(reached, 1.0f);
    EXPECT_GT(reached, ButtonTween::kScale);
    press_->OnPointerUp(event_);
    world_.Frame();
    EXPECT_GT(Scale(), reached) << "growing back at once, never down to 0.9";
    // One frame and these three undo the two frames of shrinking.
    world_.Frames(3);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    // A second press starts from the full size again.
    press_->OnPointerDown(event_);
    world_.Frames(6);
    EXPECT_FLOAT_EQ(Scale(), ButtonTween::kScale);
}

TEST_F(ButtonTweenTest, ATargetShrinksInsteadOfTheButton) {
    engine::GameObject& icon = world_.runtime.CreateGameObject("Icon");
    press_->target = &icon;
    // The fixture has already called Init without a target, so it runs again to prepare the tween
    // for the icon.
    press_->Init(world_.tweens.manager());
    press_->OnPointerDown(event_);
    world_.Frames(6);
    EXPECT_FLOAT_EQ(icon.transform().localScale().x, ButtonTween::kScale);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

} // namespace
} // namespace Ostrel
