#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/RectTransform.h"
#include "Sources/Features/Input/Views/JoystickDefaultPosition.h"
#include "Sources/Features/Input/Views/JoystickView.h"
#include "Sources/Features/Ui/Config/UiConfig.h"
#include "Tests/Sources/Features/Input/InputHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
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

class JoystickViewTest : public ::testing::Test {
protected:
    // A joystick on a main canvas laid out for 540 x 960 (half the screen's
    // pixels), drawn with a 200-wide ring around a 100-wide knob; the
    // joystick rests at (300, 300) and is half an inch (50 pixels, 25 canvas
    // units) across.
    void Make(const std::function<void(InputConfig&)>& configure, float ringWidth = 200.0f) {
        harness = std::make_unique<InputHarness>([&](InputConfig& config) {
            config.joystick.inputRestriction = Joystick::InputRestriction::None;
            config.joystick.size = 0.5f;
            configure(config);
        });
        uiConfig.mainCanvasSize = {540.0f, 960.0f};
        engine::GameObject& joystick = harness->MakeObject("Joystick");
        joystick.AddComponent<engine::RectTransform>();
        group = &joystick.AddComponent<engine::CanvasGroup>();
        ring = &AddPart("Ring", joystick, ringWidth);
        knob = &AddPart("Knob", joystick, 100.0f);
        view = &joystick.AddComponent<JoystickView>();
        view->canvasGroup = *group;
        view->background = *ring;
        view->handle = *knob;
        view->Init(harness->contexts, harness->config, uiConfig, harness->updateService, harness->screen);
        harness->contexts.input().joystick().internalData->defaultPosition = {300.0f, 300.0f};
    }
    engine::RectTransform& AddPart(const char* name, engine::GameObject& parent, float width) {
        engine::GameObject& object = harness->MakeObject(name);
        object.transform().SetParent(&parent.transform());
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({width, width});
        return rect;
    }
    static glm::vec2 At(const engine::RectTransform& rect) { return glm::vec2(rect.transform().position()); }

    std::unique_ptr<InputHarness> harness;
    engine::CanvasGroup* group = nullptr;
    engine::RectTransform* ring = nullptr;
    engine::RectTransform* knob = nullptr;
    JoystickView* view = nullptr;
    UiConfig uiConfig;
};

TEST_F(JoystickViewTest, VisibilityFollowsTheModeAndUse) {
    struct Case {
        Joystick::VisibilityMode mode;
        float idle;
        float inUse;
    };
    const Case cases[] = {
        {Joystick::VisibilityMode::Hidden, 0.0f, 0.0f},
        {Joystick::VisibilityMode::FadedWhenNotInUse, JoystickView::kFadedAlpha, 1.0f},
        {Joystick::VisibilityMode::VisibleAllTime, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        Make([&](InputConfig& config) { config.joystick.visibilityMode = c.mode; });
        harness->Frame(kFrame);
        EXPECT_EQ(group->alpha, c.idle) << static_cast<int>(c.mode);
        harness->device->TouchDown(0, {310.0f, 300.0f});
        harness->Frame(kFrame);
        EXPECT_EQ(group->alpha, c.inUse) << static_cast<int>(c.mode);
        harness->device->TouchUp(0);
        harness->Frame(kFrame);
        harness->Frame(kFrame);
        EXPECT_EQ(group->alpha, c.idle) << static_cast<int>(c.mode);
        harness.reset();
    }
}

TEST_F(JoystickViewTest, SizesComeFromTheJoysticksSizeAndTheLaidOutShareOfTheKnob) {
    Make([](InputConfig&) {});
    harness->Frame(kFrame);
    EXPECT_NEAR(knob->rect().width, 25.0f, 1e-3f);
    EXPECT_NEAR(knob->rect().height, 25.0f, 1e-3f);
    EXPECT_NEAR(ring->rect().width, 37.5f, 1e-3f) << "the knob was half the ring's width";
    EXPECT_NEAR(ring->rect().height, 37.5f, 1e-3f);

    harness.reset();
    Make([](InputConfig&) {}, 0.0f);
    harness->Frame(kFrame);
    EXPECT_NEAR(ring->rect().width, 25.0f, 1e-3f) << "a ring of no width gives the knob no share";
    EXPECT_TRUE(std::isfinite(knob->rect().width));
}

TEST_F(JoystickViewTest, TheKnobStaysWithinTheJoysticksSizeExceptWhenFree) {
    struct Case {
        Joystick::DetectionMode mode;
        glm::vec2 ring;
        glm::vec2 knob;
    };
    // Pressed at (320, 300), moved to (400, 300): 100 pixels from the centre.
    const Case cases[] = {
        {Joystick::DetectionMode::Fixed, {300.0f, 300.0f}, {350.0f, 300.0f}},
        {Joystick::DetectionMode::FixedToStartPosition, {320.0f, 300.0f}, {370.0f, 300.0f}},
        {Joystick::DetectionMode::Free, {360.0f, 300.0f}, {400.0f, 300.0f}},
    };
    for (const Case& c : cases) {
        Make([&](InputConfig& config) { config.joystick.detectionMode = c.mode; });
        harness->Frame(kFrame);
        EXPECT_EQ(At(*ring), glm::vec2(300.0f, 300.0f)) << "idle at its resting place";
        EXPECT_EQ(At(*knob), glm::vec2(300.0f, 300.0f));
        harness->device->TouchDown(0, {320.0f, 300.0f});
        harness->Frame(kFrame);
        harness->device->TouchMove(0, {400.0f, 300.0f});
        harness->Frame(kFrame);
        EXPECT_NEAR(At(*ring).x, c.ring.x, 1e-3f) << static_cast<int>(c.mode);
        EXPECT_NEAR(At(*knob).x, c.knob.x, 1e-3f) << static_cast<int>(c.mode);
        EXPECT_NEAR(At(*knob).y, 300.0f, 1e-3f);
        harness->device->TouchUp(0);
        harness->Frame(kFrame);
        harness->Frame(kFrame);
        EXPECT_EQ(At(*knob), glm::vec2(300.0f, 300.0f)) << "back at rest once released";
        harness.reset();
    }
}

} // namespace
} // namespace Ostrel
