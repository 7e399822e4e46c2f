/*
 * Runs the joystick's resting-place marker and its view inside the full frame loop of
 * InputHarness, with presses coming from the virtual device. The marker carries its element's
 * position into the joystick's shared internal data; the view turns that state into opacity, sizes
 * and positions of a ring and a knob. Three units meet here: the configuration gives sizes in
 * inches, touches and positions are in screen pixels, and rect sizes are in canvas units. A frame
 * has to run before a change of input or position can be seen.
 */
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

// Equal to the harness's fixed step, so a frame of this length runs one fixed step and a release
// is cleared in the frame after it.
constexpr float kFrame = 0.02f;

class JoystickDefaultPositionTest : public ::testing::Test {
protected:
    JoystickDefaultPositionTest() {
        // In this mode the joystick rests at the default position, so a move of the element shows
        // up in the reference position too.
        harness_.config.joystick.detectionMode = Joystick::DetectionMode::Fixed;
        engine::GameObject& anchor = harness_.MakeObject("JoystickAnchor");
        rect_ = &anchor.AddComponent<engine::RectTransform>();
        // The depth of 3 has to be dropped, as the joystick's state holds two coordinates.
        rect_->transform().SetPosition({250.0f, 400.0f, 3.0f});
        marker_ = &anchor.AddComponent<JoystickDefaultPosition>();
        // The harness injects only its own detector, so a component added by a test needs this
        // call.
        harness_.container->Inject(*marker_);
    }
    JoystickInternalData& State() { return *harness_.contexts.input().joystick().internalData; }

    InputHarness harness_;
    engine::RectTransform* rect_ = nullptr;
    JoystickDefaultPosition* marker_ = nullptr;
};

// Comparing the reference position after the very first frame proves the order within it: had the
// marker written after the input step, the joystick would rest at the new place one frame late.
TEST_F(JoystickDefaultPositionTest, ItsElementsPositionIsTheRestingPlaceBeforeTheInputStepRuns) {
    harness_.Frame(kFrame);
    EXPECT_EQ(State().defaultPosition, glm::vec2(250.0f, 400.0f));
    EXPECT_EQ(State().referencePosition, glm::vec2(250.0f, 400.0f))
        << "the same input step already rests there";

    rect_->transform().SetPosition({100.0f, 120.0f, 0.0f});
    harness_.Frame(kFrame);
    EXPECT_EQ(State().referencePosition, glm::vec2(100.0f, 120.0f));
    // Ten pixels to the right of where the element has just been moved.
    harness_.device->TouchDown(0, {110.0f, 120.0f});
    harness_.Frame(kFrame);
    EXPECT_TRUE(State().inUse) << "a fixed joystick takes presses near where the element is";
    harness_.device->TouchUp(0);
    harness_.Frame(kFrame);
}

// Disabling stops the updates but does not clear the last position. Enabling picks up the move
// made in the meantime, from (250, 400) to (10, 10).
TEST_F(JoystickDefaultPositionTest, ADisabledOrDestroyedMarkerLeavesThePositionAsItWas) {
    harness_.Frame(kFrame);
    marker_->SetEnabled(false);
    rect_->transform().SetPosition({10.0f, 10.0f, 0.0f});
    harness_.Frame(kFrame);
    EXPECT_EQ(State().defaultPosition, glm::vec2(250.0f, 400.0f));
    marker_->SetEnabled(true);
    harness_.Frame(kFrame);
    EXPECT_EQ(State().defaultPosition, glm::vec2(10.0f, 10.0f));

    // Removes the component only; the anchor and its rect stay, so the move that follows is a real
    // one that nobody passes on. marker_ must not be used after this.
    harness_.runtime.DestroyImmediate(*marker_);
    rect_->transform().SetPosition({50.0f, 60.0f, 0.0f});
    harness_.Frame(kFrame);
    EXPECT_EQ(State().defaultPosition, glm::vec2(10.0f, 10.0f));
}

class JoystickViewTest : public ::testing::Test {
protected:
    // A joystick on a main canvas laid out for 540 x 960 (half the screen's
    // pixels), drawn with a 200-wide ring around a 100-wide knob; the
    // joystick rests at (300, 300) and is half an inch (50 pixels, 25 canvas
    // units) across.
    void Make(const std::function<void(InputConfig&)>& configure, float ringWidth = 200.0f) {
        // The lambda runs inside the harness's constructor, after the content's values, and lets
        // the caller's configure have the last word over the two settings made here.
        harness_ = std::make_unique<InputHarness>([&](InputConfig& config) {
            config.joystick.inputRestriction = Joystick::InputRestriction::None;
            config.joystick.size = 0.5f;
            configure(config);
        });
        // Against a screen of 1080 x 1920 this gives 0.5 canvas units per pixel.
        uiConfig_.mainCanvasSize = {540.0f, 960.0f};
        engine::GameObject& joystick = harness_->MakeObject("Joystick");
        joystick.AddComponent<engine::RectTransform>();
        group_ = &joystick.AddComponent<engine::CanvasGroup>();
        ring_ = &AddPart("Ring", joystick, ringWidth);
        knob_ = &AddPart("Knob", joystick, 100.0f);
        view_ = &joystick.AddComponent<JoystickView>();
        // The three parts are assigned before Init, so the view has them from its start.
        view_->canvasGroup = *group_;
        view_->background = *ring_;
        view_->handle = *knob_;
        view_->Init(harness_->contexts, harness_->config, uiConfig_, harness_->updateService,
                    harness_->screen);
        // There is no marker component in this fixture, so the resting place is written straight
        // into the shared state.
        harness_->contexts.input().joystick().internalData->defaultPosition = {300.0f, 300.0f};
    }
    // Needs harness_ to be set already. The part is square and becomes a child of the parent
    // before it gets its rect.
    engine::RectTransform& AddPart(const char* name, engine::GameObject& parent, float width) {
        engine::GameObject& object = harness_->MakeObject(name);
        object.transform().SetParent(&parent.transform());
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({width, width});
        return rect;
    }
    // World position in screen pixels with the depth dropped, not the size or offset in canvas
    // units.
    static glm::vec2 At(const engine::RectTransform& rect) { return glm::vec2(rect.transform().position()); }

    // Held by pointer so that a test can build several in turn. After a reset the four pointers
    // below dangle until Make sets them again.
    std::unique_ptr<InputHarness> harness_;
    engine::CanvasGroup* group_ = nullptr;
    engine::RectTransform* ring_ = nullptr;
    engine::RectTransform* knob_ = nullptr;
    JoystickView* view_ = nullptr;
    UiConfig uiConfig_;
};

TEST_F(JoystickViewTest, VisibilityFollowsTheModeAndUse) {
    struct Case {
        Joystick::VisibilityMode mode;
        // Expected opacity with no touch, before the press and again after the release.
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
        harness_->Frame(kFrame);
        EXPECT_EQ(group_->alpha, c.idle) << static_cast<int>(c.mode);
        harness_->device->TouchDown(0, {310.0f, 300.0f});
        harness_->Frame(kFrame);
        EXPECT_EQ(group_->alpha, c.inUse) << static_cast<int>(c.mode);
        harness_->device->TouchUp(0);
        // Two frames are needed: the first brings the release, during which the touch is still
        // active, and the second finds the joystick idle.
        harness_->Frame(kFrame);
        harness_->Frame(kFrame);
        EXPECT_EQ(group_->alpha, c.idle) << static_cast<int>(c.mode);
        // Make builds the new harness before it replaces the old one, so without this reset two
        // would exist for a moment.
        harness_.reset();
    }
}

// The knob takes the joystick's size: 0.5 inch x 100 pixels x 0.5 units per pixel = 25 units. The
// ring is larger by the knob's share of its laid-out width, 100 / 200 = 0.5, so 25 + 25 x 0.5 =
// 37.5.
TEST_F(JoystickViewTest, SizesComeFromTheJoysticksSizeAndTheLaidOutShareOfTheKnob) {
    Make([](InputConfig&) {});
    harness_->Frame(kFrame);
    EXPECT_NEAR(knob_->rect().width, 25.0f, 1e-3f);
    EXPECT_NEAR(knob_->rect().height, 25.0f, 1e-3f);
    EXPECT_NEAR(ring_->rect().width, 37.5f, 1e-3f) << "the knob was half the ring's width";
    EXPECT_NEAR(ring_->rect().height, 37.5f, 1e-3f);

    harness_.reset();
    // With a ring of width 0 that share would be a division by zero; it has to count as 0, which
    // leaves the ring at 25 and the knob finite.
    Make([](InputConfig&) {}, 0.0f);
    harness_->Frame(kFrame);
    EXPECT_NEAR(ring_->rect().width, 25.0f, 1e-3f) << "a ring of no width gives the knob no share";
    EXPECT_TRUE(std::isfinite(knob_->rect().width));
}

// The size of 0.5 inch lets the knob go 50 pixels from the ring. Fixed keeps the ring at 300, so
// the knob stops at 350; FixedToStartPosition puts the ring at the press, 320, and the knob stops
// at 370. In Free the knob stays under the finger at 400 and the ring is pulled along until it
// trails by the drag size, 0.4 inch or 40 pixels, at 360.
TEST_F(JoystickViewTest, TheKnobStaysWithinTheJoysticksSizeExceptWhenFree) {
    struct Case {
        Joystick::DetectionMode mode;
        // Expected centres after the move, in screen pixels.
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
        harness_->Frame(kFrame);
        EXPECT_EQ(At(*ring_), glm::vec2(300.0f, 300.0f)) << "idle at its resting place";
        EXPECT_EQ(At(*knob_), glm::vec2(300.0f, 300.0f));
        harness_->device->TouchDown(0, {320.0f, 300.0f});
        // The press gets a frame of its own, so the start position is taken at 320 and not at the
        // place the finger moves to.
        harness_->Frame(kFrame);
        harness_->device->TouchMove(0, {400.0f, 300.0f});
        harness_->Frame(kFrame);
        EXPECT_NEAR(At(*ring_).x, c.ring.x, 1e-3f) << static_cast<int>(c.mode);
        EXPECT_NEAR(At(*knob_).x, c.knob.x, 1e-3f) << static_cast<int>(c.mode);
        // The finger moves only sideways, so the height must not change.
        EXPECT_NEAR(At(*knob_).y, 300.0f, 1e-3f);
        harness_->device->TouchUp(0);
        harness_->Frame(kFrame);
        harness_->Frame(kFrame);
        EXPECT_EQ(At(*knob_), glm::vec2(300.0f, 300.0f)) << "back at rest once released";
        harness_.reset();
    }
}

} // namespace
} // namespace Ostrel
