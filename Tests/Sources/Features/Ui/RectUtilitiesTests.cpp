/*
 * Checks layout helpers that follow something outside themselves: a window opening, the main
 * camera changing, a display checker or a target rectangle. The helpers are set up with Init or
 * Inject, or called directly, and the tests then read what was written to the mask, canvas or
 * rectangle concerned. A camera change reaches a canvas through delivered events, while Inject and
 * SetPosition take effect at once.
 */
#include "Engine/Device/Screen.h"
#include "Engine/Render/Camera.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasScaler.h"
#include "Engine/Ui/RectMask2D.h"
#include "Sources/Features/Ui/Layout/RectUtilities.h"
#include "Tests/Sources/Features/Ui/UiWorld.h"

#include <gtest/gtest.h>

namespace Ostrel {
namespace {

class RectUtilitiesTest : public ::testing::Test, protected Testing::UiWorld {};

TEST_F(RectUtilitiesTest, AMaskUnderAClosedWindowWaitsForItToOpen) {
    Window& window = AddWindow("Shop");
    engine::GameObject& list = AddElement("List", &window.gameObject());
    auto& mask = list.AddComponent<engine::RectMask2D>();
    auto& optimizer = list.AddComponent<RectMaskOptimizer>();
    Frame();
    optimizer.Init();
    EXPECT_FALSE(mask.enabled()) << "the window is closed";
    // The events are raised by hand here, which tests the mask apart from the window's own opening
    // further down.
    window.opened.Invoke();
    EXPECT_TRUE(mask.enabled());
    window.closed.Invoke();
    EXPECT_FALSE(mask.enabled());

    window.Open();
    Frames(2);
    EXPECT_TRUE(mask.enabled()) << "the window's own event";
    // The immediate form takes effect before the next line reads the count. A listener left behind
    // would be called on a destroyed view the next time the window opens.
    runtime.DestroyImmediate(optimizer);
    EXPECT_EQ(window.opened.ListenersCount(), 0u) << "the registration ends with the view";
}

TEST_F(RectUtilitiesTest, ACanvasFollowsTheMainCamera) {
    engine::GameObject& canvasObject = runtime.CreateGameObject("WorldCanvas");
    canvasObject.AddComponent<engine::RectTransform>();
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    auto& first = runtime.CreateGameObject("Camera").AddComponent<engine::Camera>();
    contexts.meta().ReplaceMainCamera(engine::Ref<engine::Camera>(first),
                                      engine::Ref<engine::Transform>(first.gameObject(), &first.transform()));
    auto& autoCamera = canvasObject.AddComponent<CanvasAutoCamera>();
    // The camera is already in the contexts, so Init can take it without an event. The second
    // camera below is checked after its event has been delivered.
    autoCamera.Init(contexts);
    EXPECT_EQ(canvas.worldCamera.Get(), &first) << "set at once";

    auto& second = runtime.CreateGameObject("SagaCamera").AddComponent<engine::Camera>();
    contexts.meta().ReplaceMainCamera(
        engine::Ref<engine::Camera>(second),
        engine::Ref<engine::Transform>(second.gameObject(), &second.transform()));
    DeliverEvents();
    EXPECT_EQ(canvas.worldCamera.Get(), &second);
}

TEST(DisplayCheckerTest, TheScalerSizesByTheChecker) {
    engine::Runtime runtime;
    auto& rect = runtime.CreateGameObject("Panel").AddComponent<engine::RectTransform>();
    auto& scaler = rect.gameObject().AddComponent<RectTransformScaler>();
    struct Case {
        float width, height;
        glm::vec2 expected;
    };
    // The landscape case comes first. The same scaler then gets two cases that fail the check, so
    // their (0, 0) shows that the size is set back. A square does not count as horizontal.
    for (const Case& c : {Case{1920, 1080, {-80, -40}}, Case{1080, 1920, {0, 0}}, Case{1000, 1000, {0, 0}}}) {
        HorizontalDisplayChecker checker(c.width, c.height);
        scaler.Inject(checker);
        EXPECT_EQ(rect.sizeDelta(), c.expected) << c.width << " x " << c.height;
    }
    HorizontalDisplayChecker fromScreen(engine::Screen(1080, 1920, 400.0f));
    EXPECT_FALSE(fromScreen.Check());
    // A width of 3000 against a height of 1920 turns the check true. The same changed checker
    // later makes the canvas scaler take 800 x 600.
    fromScreen.Width(3000.0f);
    EXPECT_TRUE(fromScreen.Check());
    EXPECT_EQ(fromScreen.refResolution(), glm::vec2(800.0f, 600.0f));

    auto& scalerObject = runtime.CreateGameObject("Canvas");
    auto& canvasScaler = scalerObject.AddComponent<engine::CanvasScaler>();
    canvasScaler.referenceResolution = {1080.0f, 1920.0f};
    auto& displayScaler = scalerObject.AddComponent<DisplayScaler>();
    HorizontalDisplayChecker portrait(1080.0f, 1920.0f);
    displayScaler.Inject(portrait);
    EXPECT_EQ(canvasScaler.referenceResolution, glm::vec2(1080.0f, 1920.0f)) << "the check fails: unchanged";
    displayScaler.Inject(fromScreen);
    EXPECT_EQ(canvasScaler.referenceResolution, glm::vec2(800.0f, 600.0f));
}

TEST_F(RectUtilitiesTest, AWorldCanvasSitsOnTheScreenPointOfItsTarget) {
    engine::GameObject& canvasObject = runtime.CreateGameObject("Overlay");
    auto& worldCanvas = canvasObject.AddComponent<WorldCanvas>();
    worldCanvas.Init(contexts);
    worldCanvas.SetPosition({1.0f, 2.0f, 3.0f});
    // The target is away from the origin, so a canvas that moved without a camera would show up
    // here.
    EXPECT_EQ(canvasObject.transform().position(), glm::vec3(0.0f)) << "no main camera: it stays";

    engine::Screen screen(1080, 1920, 400.0f);
    engine::GameObject& cameraObject = runtime.CreateGameObject("Camera");
    cameraObject.transform().SetPosition({0.0f, 0.0f, -10.0f});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetScreen(&screen);
    contexts.meta().ReplaceMainCamera(
        engine::Ref<engine::Camera>(camera),
        engine::Ref<engine::Transform>(cameraObject, &cameraObject.transform()));
    // The target lies on the axis of the camera at (0, 0, -10), so it falls in the centre of the
    // screen: 1080 / 2 = 540 and 1920 / 2 = 960. The canvas position is therefore in pixels, not
    // in the units of the target.
    worldCanvas.SetPosition({0.0f, 0.0f, 0.0f});
    const glm::vec3 placed = canvasObject.transform().position();
    EXPECT_NEAR(placed.x, 540.0f, 1e-3f) << "the middle of the screen";
    EXPECT_NEAR(placed.y, 960.0f, 1e-3f);
}

TEST(RectTransformUtilsTest, FitToTakesThePlaceRotationAndScaleOfTheTarget) {
    engine::Runtime runtime;
    engine::GameObject& parent = runtime.CreateGameObject("Parent");
    parent.transform().SetLocalScale(glm::vec3(2.0f));
    auto& self = runtime.CreateGameObject("Cutout").AddComponent<engine::RectTransform>();
    self.transform().SetParent(&parent.transform(), false);
    auto& target = runtime.CreateGameObject("Target").AddComponent<engine::RectTransform>();
    target.transform().SetPosition({5.0f, 6.0f, 0.0f});
    target.transform().SetLocalScale(glm::vec3(3.0f));
    RectTransformUtils::FitTo(self, target, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f});
    // The offset is added unscaled, although the target has a scale of 3: x is 5 + 1 = 6 and y
    // stays 6.
    EXPECT_EQ(self.transform().position(), glm::vec3(6.0f, 6.0f, 0.0f));
    // The parent already scales by 2, so a local scale of 3 / 2 = 1.5 gives the target's world
    // scale of 3.
    EXPECT_EQ(self.transform().localScale(), glm::vec3(1.5f));
    // Both anchors take the one point passed in, so the rectangle hangs on that point and does not
    // stretch with its parent.
    EXPECT_EQ(self.anchorMin(), glm::vec2(0.0f, 1.0f));
    EXPECT_EQ(self.anchorMax(), glm::vec2(0.0f, 1.0f));
    EXPECT_EQ(RectTransformUtils::GetParentCanvas(self), nullptr);
}

} // namespace
} // namespace Ostrel
