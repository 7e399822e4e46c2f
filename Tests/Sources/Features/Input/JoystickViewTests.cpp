#include "Engine/Ui/RectTransform.h"
#include "Sources/Features/Input/Views/JoystickDefaultPosition.h"
#include "Tests/Sources/Features/Input/InputHarness.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ostrel {
namespace {

using test::InputHarness;

constexpr float kFrame = 0.02f;

class JoystickDefaultPositionTest : public ::testing::Test {
protected:
    JoystickDefaultPositionTest() {
        harness.config.joystick.detectionMode = Joystick::DetectionMode::Fixed;
        engine::GameObject& anchor = harness.MakeObject("JoystickAnchor");
        rect = &anchor.AddComponent<engine::RectTransform>();
        rect->transform().SetPosition({250.0f, 400.0f, 3.0f});
        marker = &anchor.AddComponent<JoystickDefaultPosition>();
        harness.container->Inject(*marker);
    }
    JoystickInternalData& State() { return *harness.contexts.input().joystick().internalData; }

    InputHarness harness;
    engine::RectTransform* rect = nullptr;
    JoystickDefaultPosition* marker = nullptr;
};

TEST_F(JoystickDefaultPositionTest, ItsElementsPositionIsTheRestingPlaceBeforeTheInputStepRuns) {
    harness.Frame(kFrame);
    EXPECT_EQ(State().defaultPosition, glm::vec2(250.0f, 400.0f));
    EXPECT_EQ(State().referencePosition, glm::vec2(250.0f, 400.0f))
        << "the same input step already rests there";

    rect->transform().SetPosition({100.0f, 120.0f, 0.0f});
    harness.Frame(kFrame);
    EXPECT_EQ(State().referencePosition, glm::vec2(100.0f, 120.0f));
    harness.device->TouchDown(0, {110.0f, 120.0f});
    harness.Frame(kFrame);
    EXPECT_TRUE(State().inUse) << "a fixed joystick takes presses near where the element is";
    harness.device->TouchUp(0);
    harness.Frame(kFrame);
}

TEST_F(JoystickDefaultPositionTest, ADisabledOrDestroyedMarkerLeavesThePositionAsItWas) {
    harness.Frame(kFrame);
    marker->SetEnabled(false);
    rect->transform().SetPosition({10.0f, 10.0f, 0.0f});
    harness.Frame(kFrame);
    EXPECT_EQ(State().defaultPosition, glm::vec2(250.0f, 400.0f));
    marker->SetEnabled(true);
    harness.Frame(kFrame);
    EXPECT_EQ(State().defaultPosition, glm::vec2(10.0f, 10.0f));

    harness.runtime.DestroyImmediate(*marker);
    rect->transform().SetPosition({50.0f, 60.0f, 0.0f});
    harness.Frame(kFrame);
    EXPECT_EQ(State().defaultPosition, glm::vec2(10.0f, 10.0f));
}

} // namespace
} // namespace Ostrel
