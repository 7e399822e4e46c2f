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
    void Frame() { runtime.Step(1.0f / 60.0f); }

    Runtime runtime;
    std::shared_ptr<VirtualInputDevice> device = std::make_shared<VirtualInputDevice>();
    Input input{runtime, device};
};

TEST_F(InputTest, EventsApplyAtTheNextInputPointAndNotBefore) {
    input.SetMultiTouchEnabled(true);
    device->TouchDown(0, {10.0f, 20.0f});
    EXPECT_EQ(input.touchCount(), 0);
    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(10.0f, 20.0f));
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.frame(), runtime.time().frameCount());
}

TEST_F(InputTest, AFingerMovesStandsStillAndIsReportedOnceAsEnded) {
    device->TouchDown(3, {0.0f, 0.0f});
    Frame();
    device->TouchMove(3, {5.0f, 1.0f});
    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(5.0f, 1.0f));
    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(0.0f));
    device->TouchUp(3, {7.0f, 1.0f});
    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(7.0f, 1.0f));
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, WithMultiTouchOffASecondFingerIsIgnoredUntilItLifts) {
    device->TouchDown(0, {1.0f, 1.0f});
    device->TouchDown(1, {2.0f, 2.0f});
    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    device->TouchUp(0);
    device->TouchMove(1, {3.0f, 3.0f}); // still ignored: it landed while finger 0 was down
    Frame();
    device->TouchUp(1);
    Frame();
    EXPECT_EQ(input.touchCount(), 0);

    input.SetMultiTouchEnabled(true);
    device->TouchDown(0, {1.0f, 1.0f});
    device->TouchDown(1, {2.0f, 2.0f});
    Frame();
    EXPECT_EQ(input.touchCount(), 2);
}

TEST_F(InputTest, MouseButtonsArePointersMinusOneToMinusThreeAtTheMousePosition) {
    device->MouseMove({100.0f, 50.0f});
    device->MouseDown(MouseButton::Left);
    device->MouseDown(MouseButton::Right);
    device->MouseDown(MouseButton::Middle);
    Frame();
    const auto changes = input.pointerChanges();
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].pointerId, -1);
    EXPECT_EQ(changes[1].pointerId, -2);
    EXPECT_EQ(changes[2].pointerId, -3);
    EXPECT_TRUE(changes[0].down);
    EXPECT_EQ(changes[0].position, glm::vec2(100.0f, 50.0f));
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Right));
    EXPECT_TRUE(input.GetMouseButton(MouseButton::Middle));
    Frame();
    EXPECT_FALSE(input.GetMouseButtonDown(MouseButton::Right));
    EXPECT_TRUE(input.GetMouseButton(MouseButton::Right));
    EXPECT_TRUE(input.pointerChanges().empty());
}

TEST_F(InputTest, APressAndReleaseInOneFrameIsBothPressedAndReleasedThisFrame) {
    device->TouchDown(0, {4.0f, 4.0f});
    device->TouchUp(0);
    device->MouseDown(MouseButton::Left);
    device->MouseUp(MouseButton::Left);
    device->KeyDown(Key::Space);
    device->KeyUp(Key::Space);
    Frame();
    for (const ButtonState* state : {&input.primaryTouch(), &input.mouseButton(MouseButton::Left),
                                     &input.key(Key::Space), &input.anyKey(), &input.primaryPointer()}) {
        EXPECT_TRUE(state->pressedThisFrame());
        EXPECT_TRUE(state->releasedThisFrame());
        EXPECT_FALSE(state->held);
    }
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    ASSERT_EQ(input.pointerChanges().size(), 4u);
}

TEST_F(InputTest, ThePrimaryPointerIsTheLeftButtonOrAnyFinger) {
    device->MouseDown(MouseButton::Left);
    Frame();
    EXPECT_TRUE(input.primaryPointerDown());
    device->TouchDown(0, {9.0f, 9.0f}); // already held: no second press
    Frame();
    EXPECT_FALSE(input.primaryPointerDown());
    EXPECT_EQ(input.primaryPointerPosition(), glm::vec2(9.0f, 9.0f));
    device->MouseUp(MouseButton::Left);
    Frame();
    EXPECT_FALSE(input.primaryPointerUp()); // the finger still holds it
    device->TouchUp(0);
    Frame();
    EXPECT_TRUE(input.primaryPointerUp());
}

TEST_F(InputTest, KeysScrollAndRepeatedReportsChangeNothingTwice) {
    device->KeyDown(Key::LeftArrow);
    device->KeyDown(Key::LeftArrow);
    device->Scroll({0.0f, 1.0f});
    device->Scroll({0.0f, 2.0f});
    Frame();
    EXPECT_TRUE(input.GetKeyDown(Key::LeftArrow));
    EXPECT_EQ(input.mouseScrollDelta(), glm::vec2(0.0f, 3.0f));
    Frame();
    EXPECT_TRUE(input.GetKey(Key::LeftArrow));
    EXPECT_EQ(input.mouseScrollDelta(), glm::vec2(0.0f));
    device->KeyUp(Key::LeftArrow);
    Frame();
    EXPECT_TRUE(input.GetKeyUp(Key::LeftArrow));
    EXPECT_TRUE(input.anyKey().releasedThisFrame());
}

TEST_F(InputTest, EventsForUnknownFingersButtonsAndKeysAreDropped) {
    device->TouchMove(5, {1.0f, 1.0f});
    device->TouchUp(6);
    device->TouchDown(-4, {1.0f, 1.0f});
    device->MouseDown(static_cast<MouseButton>(7));
    device->KeyDown(static_cast<Key>(kKeyCount + 3));
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_TRUE(input.pointerChanges().empty());
    EXPECT_FALSE(input.anyKey().held);
}

TEST(KeyNames, EveryKeyHasANameThatReadsBack) {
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
        device->TouchDown(0, {1.0f, 1.0f});
    }
    runtime.Step(0.1f); // its hook is gone with it
    EXPECT_EQ(device->pendingCount(), 1u);
}

} // namespace
} // namespace engine
