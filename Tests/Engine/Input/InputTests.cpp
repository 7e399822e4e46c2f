/*
 * Queues events on a virtual device, steps the runtime and checks the state that Input then shows.
 * Touches, mouse buttons and keys each keep a held state plus press and release edges that last
 * one frame. Touches and mouse buttons also produce pointer changes and combine into one primary
 * pointer. Nothing queued is visible before the next frame, so the tests group events by calls to
 * Frame.
 */
#include "Engine/Core/Runtime.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/VirtualInputDevice.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

class InputTest : public ::testing::Test {
protected:
    // One frame: the device's events reach the module at its input point.
    void Frame() { runtime_.Step(1.0f / 60.0f); }

    // Input is built from both members above it and so must stay below them; it is also destroyed
    // before them.
    Runtime runtime_;
    std::shared_ptr<VirtualInputDevice> device_ = std::make_shared<VirtualInputDevice>();
    Input input_{runtime_, device_};
};

TEST_F(InputTest, EventsApplyAtTheNextInputPointAndNotBefore) {
    input_.SetMultiTouchEnabled(true);
    device_->TouchDown(0, {10.0f, 20.0f});
    EXPECT_EQ(input_.touchCount(), 0);
    Frame();
    ASSERT_EQ(input_.touchCount(), 1);
    // The argument of GetTouch is a position among the current touches, not a finger id. Both
    // happen to be 0 here, while the next test finds finger 3 at position 0.
    EXPECT_EQ(input_.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input_.GetTouch(0).position, glm::vec2(10.0f, 20.0f));
    EXPECT_EQ(input_.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input_.frame(), runtime_.time().frameCount());
}

TEST_F(InputTest, AFingerMovesStandsStillAndIsReportedOnceAsEnded) {
    device_->TouchDown(3, {0.0f, 0.0f});
    Frame();
    device_->TouchMove(3, {5.0f, 1.0f});
    Frame();
    ASSERT_EQ(input_.touchCount(), 1);
    EXPECT_EQ(input_.GetTouch(0).phase, TouchPhase::Moved);
    // The difference between two frames: from (0, 0) to (5, 1). The frame after it has no move, so
    // the delta must return to zero instead of keeping its last value.
    EXPECT_EQ(input_.GetTouch(0).deltaPosition, glm::vec2(5.0f, 1.0f));
    Frame();
    EXPECT_EQ(input_.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input_.GetTouch(0).deltaPosition, glm::vec2(0.0f));
    device_->TouchUp(3, {7.0f, 1.0f});
    Frame();
    ASSERT_EQ(input_.touchCount(), 1);
    EXPECT_EQ(input_.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input_.GetTouch(0).position, glm::vec2(7.0f, 1.0f));
    // An ended touch stays in the list for the frame that reports it, so that readers can see the
    // end, and is gone one frame later.
    Frame();
    EXPECT_EQ(input_.touchCount(), 0);
}

TEST_F(InputTest, WithMultiTouchOffASecondFingerIsIgnoredUntilItLifts) {
    device_->TouchDown(0, {1.0f, 1.0f});
    device_->TouchDown(1, {2.0f, 2.0f});
    Frame();
    ASSERT_EQ(input_.touchCount(), 1);
    EXPECT_EQ(input_.GetTouch(0).fingerId, 0);
    device_->TouchUp(0);
    // The finger must not take over when finger 0 lifts, or a touch would begin in the middle of a
    // gesture.
    device_->TouchMove(1, {3.0f, 3.0f}); // still ignored: it landed while finger 0 was down
    Frame();
    device_->TouchUp(1);
    Frame();
    EXPECT_EQ(input_.touchCount(), 0);

    input_.SetMultiTouchEnabled(true);
    // Finger ids can be used again once lifted. The same two events as at the start now give two
    // touches.
    device_->TouchDown(0, {1.0f, 1.0f});
    device_->TouchDown(1, {2.0f, 2.0f});
    Frame();
    EXPECT_EQ(input_.touchCount(), 2);
}

TEST_F(InputTest, MouseButtonsArePointersMinusOneToMinusThreeAtTheMousePosition) {
    // Moved before the presses, because events apply in order and each press takes the position
    // the mouse has at that point.
    device_->MouseMove({100.0f, 50.0f});
    device_->MouseDown(MouseButton::Left);
    device_->MouseDown(MouseButton::Right);
    device_->MouseDown(MouseButton::Middle);
    Frame();
    const auto changes = input_.pointerChanges();
    ASSERT_EQ(changes.size(), 3u);
    // Negative ids keep mouse buttons apart from fingers, whose ids start at 0.
    EXPECT_EQ(changes[0].pointerId, -1);
    EXPECT_EQ(changes[1].pointerId, -2);
    EXPECT_EQ(changes[2].pointerId, -3);
    EXPECT_TRUE(changes[0].down);
    EXPECT_EQ(changes[0].position, glm::vec2(100.0f, 50.0f));
    EXPECT_TRUE(input_.GetMouseButtonDown(MouseButton::Right));
    EXPECT_TRUE(input_.GetMouseButton(MouseButton::Middle));
    Frame();
    // The press edge lasts a single frame while the button itself remains held.
    EXPECT_FALSE(input_.GetMouseButtonDown(MouseButton::Right));
    EXPECT_TRUE(input_.GetMouseButton(MouseButton::Right));
    EXPECT_TRUE(input_.pointerChanges().empty());
}

TEST_F(InputTest, APressAndReleaseInOneFrameIsBothPressedAndReleasedThisFrame) {
    device_->TouchDown(0, {4.0f, 4.0f});
    device_->TouchUp(0);
    device_->MouseDown(MouseButton::Left);
    device_->MouseUp(MouseButton::Left);
    device_->KeyDown(Key::Space);
    device_->KeyUp(Key::Space);
    Frame();
    for (const ButtonState* state : {&input_.primaryTouch(), &input_.mouseButton(MouseButton::Left),
                                     &input_.key(Key::Space), &input_.anyKey(), &input_.primaryPointer()}) {
        EXPECT_TRUE(state->pressedThisFrame());
        EXPECT_TRUE(state->releasedThisFrame());
        // Held shows the state after both events, so code that looks only at held would miss this
        // press.
        EXPECT_FALSE(state->held);
    }
    ASSERT_EQ(input_.touchCount(), 1);
    // One touch can show only one phase a frame, so the end wins over the beginning.
    EXPECT_EQ(input_.GetTouch(0).phase, TouchPhase::Ended);
    // Down and up for the finger plus down and up for the left button make 4. The key adds none.
    ASSERT_EQ(input_.pointerChanges().size(), 4u);
}

TEST_F(InputTest, ThePrimaryPointerIsTheLeftButtonOrAnyFinger) {
    device_->MouseDown(MouseButton::Left);
    Frame();
    EXPECT_TRUE(input_.primaryPointerDown());
    device_->TouchDown(0, {9.0f, 9.0f}); // already held: no second press
    Frame();
    // The pointer counts as one button held by several sources: it goes down with the first and up
    // with the last. Its position still follows the newest source, here the finger at (9, 9).
    EXPECT_FALSE(input_.primaryPointerDown());
    EXPECT_EQ(input_.primaryPointerPosition(), glm::vec2(9.0f, 9.0f));
    device_->MouseUp(MouseButton::Left);
    Frame();
    EXPECT_FALSE(input_.primaryPointerUp()); // the finger still holds it
    device_->TouchUp(0);
    Frame();
    EXPECT_TRUE(input_.primaryPointerUp());
}

TEST_F(InputTest, KeysScrollAndRepeatedReportsChangeNothingTwice) {
    device_->KeyDown(Key::LeftArrow);
    // A repeated report of a key already down changes nothing. Scroll steps within a frame are
    // added up instead, so 1 and 2 give 3, and the sum starts from zero in the next frame.
    device_->KeyDown(Key::LeftArrow);
    device_->Scroll({0.0f, 1.0f});
    device_->Scroll({0.0f, 2.0f});
    Frame();
    EXPECT_TRUE(input_.GetKeyDown(Key::LeftArrow));
    EXPECT_EQ(input_.mouseScrollDelta(), glm::vec2(0.0f, 3.0f));
    Frame();
    EXPECT_TRUE(input_.GetKey(Key::LeftArrow));
    EXPECT_EQ(input_.mouseScrollDelta(), glm::vec2(0.0f));
    device_->KeyUp(Key::LeftArrow);
    Frame();
    EXPECT_TRUE(input_.GetKeyUp(Key::LeftArrow));
    EXPECT_TRUE(input_.anyKey().releasedThisFrame());
}

TEST_F(InputTest, EventsForUnknownFingersButtonsAndKeysAreDropped) {
    device_->TouchMove(5, {1.0f, 1.0f});
    device_->TouchUp(6);
    // A negative finger id must be refused, since negative numbers are used for mouse pointers.
    device_->TouchDown(-4, {1.0f, 1.0f});
    device_->MouseDown(static_cast<MouseButton>(7));
    // Lies past the last key, so it must be dropped before it is used to look up a key's state.
    device_->KeyDown(static_cast<Key>(kKeyCount + 3));
    Frame();
    EXPECT_EQ(input_.touchCount(), 0);
    EXPECT_TRUE(input_.pointerChanges().empty());
    EXPECT_FALSE(input_.anyKey().held);
}

TEST(KeyNames, EveryKeyHasANameThatReadsBack) {
    // Starts at 1 because None is checked separately below: an unknown name also reads as None, so
    // that result alone cannot show that a name was recognised.
    for (int i = 1; i < kKeyCount; ++i) {
        const Key key = static_cast<Key>(i);
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
    EXPECT_EQ(KeyFromName("noSuchKey"), Key::None);
    EXPECT_EQ(KeyFromName("none"), Key::None);
}

TEST(InputLifetime, TheModuleStopsListeningWhenItGoes) {
    Runtime runtime;
    auto device = std::make_shared<VirtualInputDevice>();
    {
        Input input(runtime, device);
        // Queued but not stepped, so the event is still waiting when the block ends and destroys
        // input.
        device->TouchDown(0, {1.0f, 1.0f});
    }
    runtime.Step(0.1f); // its hook is gone with it
    // The device outlives the module through the test's own pointer. The event still being there
    // shows that no leftover hook collected it during the step.
    EXPECT_EQ(device->pendingCount(), 1u);
}

} // namespace
} // namespace engine
