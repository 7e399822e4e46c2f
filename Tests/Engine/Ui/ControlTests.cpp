/*
 * Drives sliders, toggles, buttons and scroll views with a simulated finger and with direct calls,
 * then checks their values, tints and notifications. A finger action is followed by Frame, which
 * lets the controls take the input before the next check. Finger positions are screen pixels, and
 * (540, 960) is the centre of the screen, where the boxes sit.
 */
#include "Engine/Ui/Button.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/ScrollRect.h"
#include "Engine/Ui/Slider.h"
#include "UiTestSupport.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

class ControlTest : public ::testing::Test, public UiEventFixture {
protected:
    Canvas& canvas_ = MakeCanvas("Main");
};

TEST_F(ControlTest, SliderTellsEveryChangeOfItsValueAlsoFromCode) {
    RectTransform& track = MakeBox("Slider", canvas_.transform(), {200, 40});
    auto& slider = track.gameObject().AddComponent<Slider>();
    RectTransform& fill = MakeRect("Fill", track.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform& handle = MakeBox("Handle", track.transform(), {20, 40});
    AddImage(handle);
    slider.fillRect = &fill;
    slider.handleRect = &handle;
    slider.targetGraphic = &AddImage(track);
    std::vector<float> told;
    auto connection = slider.onValueChanged().Connect([&](float value) { told.push_back(value); });

    slider.SetValue(0.25f);
    slider.SetValue(0.25f);
    slider.SetValueWithoutNotify(0.75f);
    // Clamped to the top of the range, 1, before it is told. The repeated 0.25 and the silent 0.75
    // add nothing, so two entries remain.
    slider.SetValue(3.0f);
    EXPECT_EQ(told, (std::vector<float>{0.25f, 1.0f}));
    EXPECT_EQ(fill.anchorMax().x, 1.0f);

    slider.SetRange(0, 10);
    slider.SetWholeNumbers(true);
    // Cleared after the range and rounding are set, so that only the changes made below are
    // counted.
    told.clear();
    // Rounds to 2, and 2 out of 10 puts the handle's anchor and the right edge of the fill at 0.2.
    slider.SetValue(2.4f);
    EXPECT_EQ(slider.value(), 2.0f);
    EXPECT_EQ(handle.anchorMin().x, 0.2f);
    EXPECT_EQ(fill.anchorMax().x, 0.2f);

    // Pressing at a quarter of the track and dragging to its right end.
    Frame();
    // The track is 200 wide around x = 540, so it spans 440 to 640 and 490 is a quarter along.
    // That is 2.5, which must round up to 3; rounding halves to even would give 2.
    finger.Press({540 - 50, 960});
    Frame();
    EXPECT_EQ(slider.value(), 3.0f) << "a quarter of 10, rounded";
    // Lies beyond the track's right end at 640, so the drag goes on outside the track and the
    // value stops at 10.
    finger.MoveTo({700, 960});
    Frame();
    EXPECT_EQ(slider.value(), 10.0f);
    EXPECT_EQ(told, (std::vector<float>{2.0f, 3.0f, 10.0f}));
}

TEST_F(ControlTest, ToggleFlipsOnClickAndShowsItsMarkOnlyWhileOn) {
    RectTransform& box = MakeBox("Toggle", canvas_.transform(), {100, 100});
    AddImage(box);
    auto& toggle = box.gameObject().AddComponent<Toggle>();
    Image& mark = AddImage(MakeBox("Mark", box.transform(), {50, 50}));
    // The mark covers the centre of the box, where the click lands; this keeps it out of the
    // raycast so that the box's own image is hit.
    mark.raycastTarget = false;
    toggle.graphic = &mark;
    std::vector<bool> told;
    auto connection = toggle.onValueChanged().Connect([&](bool on) { told.push_back(on); });
    toggle.SetIsOnWithoutNotify(false);
    Frame();
    EXPECT_EQ(mark.stateTint().a, 0.0f);
    finger.Click({540, 960});
    Frame();
    EXPECT_TRUE(toggle.isOn());
    EXPECT_EQ(mark.stateTint().a, 1.0f);
    toggle.SetIsOn(false);
    // Changes nothing and so tells nothing: the list holds the click and the first of these two
    // calls.
    toggle.SetIsOn(false);
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST_F(ControlTest, ButtonRunsDataCallsBeforeCodeListenersAndTintsItsGraphic) {
    RectTransform& rect = MakeBox("Button", canvas_.transform(), {200, 100});
    Image& image = AddImage(rect);
    auto& button = rect.gameObject().AddComponent<Button>();
    button.targetGraphic = &image;
    // Both kinds of listener append to this one list, which makes their order visible.
    std::vector<std::string> order;
    button.onClickCalls().Add(image, "Data", [&](Component&) { order.push_back("data"); });
    auto connection = button.onClick().Connect([&] { order.push_back("code"); });
    Frame();
    finger.Press({540, 960});
    Frame();
    EXPECT_EQ(image.stateTint(), button.colors.pressedColor);
    finger.Release();
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"data", "code"}));
    EXPECT_EQ(image.stateTint(), button.colors.normalColor);

    // The group switches the button off from outside. After the next frame even a direct Press
    // runs no listener, so the list stays at two entries.
    rect.gameObject().AddComponent<CanvasGroup>().interactable = false;
    Frame();
    EXPECT_EQ(button.currentState(), Selectable::State::Disabled);
    EXPECT_EQ(image.stateTint(), button.colors.disabledColor);
    button.Press();
    EXPECT_EQ(order.size(), 2u);
}

// The content can travel 1000 - 400 = 600 units: its anchored y is 0 with the top showing and 600
// with the bottom showing.
class ScrollRectTest : public ControlTest {
protected:
    // A 400 x 400 vertical view over content 1000 high, its top at the view's top.
    ScrollRectTest() {
        RectTransform& view = MakeBox("View", canvas_.transform(), {400, 400});
        AddImage(view);
        scroll_ = &view.gameObject().AddComponent<ScrollRect>();
        scroll_->horizontal = false;
        // Anchored and pivoted at the top edge, so y = 0 lines up both tops and a positive y moves
        // the content up.
        content_ = &MakeRect("Content", view.transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000});
        scroll_->content = content_;
        connection_ = scroll_->onValueChanged().Connect([this](glm::vec2 p) { told_.push_back(p); });
        Frame();
    }
    // Gives the press a frame of its own, then spreads the move evenly. The same distance over
    // fewer frames is a faster drag, which matters for the velocity at release.
    void Drag(float dy, int frames = 4) {
        finger.Press({540, 960});
        Frame();
        for (int i = 1; i <= frames; ++i) {
            finger.MoveTo({540, 960 + dy * static_cast<float>(i) / static_cast<float>(frames)});
            Frame();
        }
        finger.Release();
        Frame();
    }
    // Counts each frame as a sixtieth of a second.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f)
            Frame();
    }

    ScrollRect* scroll_ = nullptr;
    RectTransform* content_ = nullptr;
    ScopedConnection connection_;
    std::vector<glm::vec2> told_;
};

TEST_F(ScrollRectTest, NormalisedPositionRunsFromTheBottomToTheTop) {
    EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 1.0f);
    // Zero is the bottom, so the content moves up by its whole travel of 600; a position of 0.5
    // gives 300.
    scroll_->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(content_->anchoredPosition().y, 600.0f);
    scroll_->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content_->anchoredPosition().y, 300.0f);
    EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 0.5f);
    Frame();
    ASSERT_FALSE(told_.empty());
    EXPECT_FLOAT_EQ(told_.back().y, 0.5f);
}

TEST_F(ScrollRectTest, ElasticContentSpringsBackAfterBeingPulledPastItsEdge) {
    Drag(-200); // pulls the top edge down into the view
    const float pulled = content_->anchoredPosition().y;
    EXPECT_LT(pulled, 0.0f);
    EXPECT_GT(pulled, -200.0f) << "resisted past the edge";
    Run(1.0f);
    EXPECT_NEAR(content_->anchoredPosition().y, 0.0f, 0.5f);
}

TEST_F(ScrollRectTest, InertiaKeepsTheContentMovingAfterRelease) {
    Drag(120, 2);
    const float released = content_->anchoredPosition().y;
    EXPECT_GT(scroll_->velocity().y, 0.0f);
    Run(0.5f);
    const float later = content_->anchoredPosition().y;
    EXPECT_GT(later, released);
    Run(5.0f);
    // The velocity must end at exactly zero, not merely shrink towards it, or the content would
    // never come to rest.
    EXPECT_EQ(scroll_->velocity().y, 0.0f);

    scroll_->inertia = false;
    // Starts from the middle, y = 300, so that a drag of 60 stays clear of both edges and no edge
    // correction can move the content after release.
    scroll_->SetVerticalNormalizedPosition(0.5f);
    Drag(60, 2);
    const float stopped = content_->anchoredPosition().y;
    Run(0.5f);
    EXPECT_EQ(content_->anchoredPosition().y, stopped);
}

TEST_F(ScrollRectTest, ClampedContentNeverShowsPastItsEdges) {
    scroll_->movementType = ScrollRect::MovementType::Clamped;
    Drag(-200);
    EXPECT_FLOAT_EQ(content_->anchoredPosition().y, 0.0f);
    // Longer than the travel of 600, so the content must stop at the bottom edge, and the time run
    // afterwards shows that inertia does not carry it further.
    Drag(900);
    Run(2.0f);
    EXPECT_FLOAT_EQ(content_->anchoredPosition().y, 600.0f);
}

} // namespace
} // namespace engine::testing
