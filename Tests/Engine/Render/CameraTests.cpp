/*
 * Checks how a camera maps points between world, screen and viewport space, using screens of known
 * size so that results can be worked out by hand. The fixture owns a runtime and a 100x100 screen,
 * and MakeCamera adds cameras bound to that screen. Fixed examples come first, then a
 * parameterised round trip through several poses in both projections. The remaining tests cover
 * the main camera lookup, handles to destroyed cameras, a camera with no screen, and the refusal
 * of bad settings read from JSON.
 */
#include "Engine/Assets/AssetError.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Device/Screen.h"
#include "Engine/Render/Camera.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

// The tolerance is absolute and applies to each component on its own, so large coordinates get no
// extra slack.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
protected:
    Camera& MakeCamera(const char* name = "Camera") {
        GameObject& object = runtime_.CreateGameObject(name);
        Camera& camera = object.AddComponent<Camera>();
        camera.SetScreen(&screen_);
        return camera;
    }

    Runtime runtime_;
    Screen screen_{100, 100, 160.0f};
};

TEST_F(CameraTest, APerspectiveCameraMapsKnownPointsToTheScreen) {
    Camera& camera = MakeCamera();
    camera.fieldOfView = 90.0f; // half extent 1 at distance 1
    // At 90 degrees on a square screen a point lands at 50 + 50 * x / z, and likewise for y. The z
    // that comes back is the distance ahead of the camera, not a normalised depth.
    ExpectNear(camera.WorldToScreenPoint({0.0f, 0.0f, 5.0f}), {50.0f, 50.0f, 5.0f});
    // 50 + 50 * 1 / 1 = 100, the far corner of the screen.
    ExpectNear(camera.WorldToScreenPoint({1.0f, 1.0f, 1.0f}), {100.0f, 100.0f, 1.0f});
    // Viewport x is (-2 / 2 + 1) / 2 = 0, the left edge, and y = 0 gives the middle, 0.5.
    ExpectNear(camera.WorldToViewportPoint({-2.0f, 0.0f, 2.0f}), {0.0f, 0.5f, 2.0f});
    EXPECT_FLOAT_EQ(camera.aspect(), 1.0f);
}

TEST_F(CameraTest, AnOrthographicCameraIgnoresDepth) {
    Camera& camera = MakeCamera();
    camera.orthographic = true;
    camera.orthographicSize = 5.0f;
    // The size is half the visible height, and with aspect 1 also half the width. So x = 5 lies on
    // the right edge and y = -5 on the bottom edge, at depth 3 as well as at depth 30.
    ExpectNear(camera.WorldToViewportPoint({5.0f, -5.0f, 3.0f}), {1.0f, 0.0f, 3.0f});
    ExpectNear(camera.WorldToViewportPoint({5.0f, -5.0f, 30.0f}), {1.0f, 0.0f, 30.0f});
    const Ray ray = camera.ScreenPointToRay({0.0f, 100.0f});
    ExpectNear(ray.direction, camera.forward());
    // Screen (0, 100) is the top left corner, which is (-5, 5) in the world. Orthographic rays all
    // run along forward, so the pixel shifts the origin, which lies on the near plane.
    ExpectNear(ray.origin, {-5.0f, 5.0f, camera.nearClipPlane});
}

TEST_F(CameraTest, APartialViewportCountsPixelsFromItsCorner) {
    screen_.SetSize(200, 100);
    Camera& camera = MakeCamera();
    // The right half of a 200x100 screen is 100x100 pixels starting at x = 100, so the aspect is 1
    // although the screen's own is 2.
    camera.rect = {0.5f, 0.0f, 0.5f, 1.0f};
    EXPECT_EQ(camera.pixelRect(), (Rect{100.0f, 0.0f, 100.0f, 100.0f}));
    EXPECT_FLOAT_EQ(camera.aspect(), 1.0f);
    // The view centre is the centre of the rectangle: 100 + 100 / 2 = 150.
    ExpectNear(camera.WorldToScreenPoint({0.0f, 0.0f, 4.0f}), {150.0f, 50.0f, 4.0f});
    // The corner is taken off before dividing: (125 - 100) / 100 = 0.25. Depth passes through
    // unchanged.
    ExpectNear(camera.ScreenToViewportPoint({125.0f, 25.0f, 2.0f}), {0.25f, 0.25f, 2.0f});
}

// One row of the round trip test. The name becomes part of the test's name, so it must be unique
// and may hold only letters and digits.
struct PoseCase {
    const char* name;
    bool orthographic;
    Rect viewport;
    glm::vec3 position;
    glm::vec3 euler;
};

// CameraTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CameraRoundTripTest : public CameraTest, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(CameraRoundTripTest, WorldScreenAndViewportPointsComeBackAndRaysHitThem) {
    // A screen that is not square makes a mix-up of width and height show.
    screen_.SetSize(1080, 1920);
    Camera& camera = MakeCamera();
    camera.orthographic = GetParam().orthographic;
    camera.rect = GetParam().viewport;
    camera.transform().SetPosition(GetParam().position);
    camera.transform().SetEulerAngles(GetParam().euler);
    // Offsets are in the camera's local space. The object is not scaled, so their z is also the
    // depth expected from WorldToScreenPoint.
    const std::vector<glm::vec3> offsets = {{0.0f, 0.0f, 10.0f}, {2.0f, -1.0f, 4.0f}, {-3.0f, 2.5f, 25.0f}};
    for (const glm::vec3& offset : offsets) {
        // Points in front of the camera, wherever it stands and looks.
        const glm::vec3 world = camera.transform().TransformPoint(offset);
        const glm::vec3 onScreen = camera.WorldToScreenPoint(world);
        EXPECT_NEAR(onScreen.z, offset.z, 1e-3f);
        ExpectNear(camera.ScreenToWorldPoint(onScreen), world);
        ExpectNear(camera.ViewportToWorldPoint(camera.WorldToViewportPoint(world)), world);
        ExpectNear(camera.ViewportToScreenPoint(camera.ScreenToViewportPoint(onScreen)), onScreen);

        // Only x and y go in, so the depth is lost and the ray has to find the point again by
        // passing through it.
        const Ray ray = camera.ScreenPointToRay({onScreen.x, onScreen.y});
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        EXPECT_NEAR(camera.WorldToViewportPoint(ray.origin).z, camera.nearClipPlane, 1e-3f);
        // The direction has length 1, so this dot product is the distance along the ray to the
        // place nearest the point. GetPoint gives the point back only if the ray really goes
        // through it.
        const float along = glm::dot(world - ray.origin, ray.direction);
        EXPECT_GT(along, 0.0f);
        ExpectNear(ray.GetPoint(along), world, 2e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Poses, CameraRoundTripTest,
    ::testing::Values(
        PoseCase{"PerspectiveAtTheOrigin", false, {0.0f, 0.0f, 1.0f, 1.0f}, {}, {}},
        PoseCase{"PerspectiveTurned",
                 false,
                 {0.0f, 0.0f, 1.0f, 1.0f},
                 {3.0f, 12.0f, -12.0f},
                 {45.0f, 30.0f, 0.0f}},
        PoseCase{"PerspectivePartialViewport",
                 false,
                 {0.25f, 0.5f, 0.5f, 0.25f},
                 {-1.0f, 2.0f, 3.0f},
                 {10.0f, -70.0f, 5.0f}},
        PoseCase{"Orthographic", true, {0.0f, 0.0f, 1.0f, 1.0f}, {0.0f, 5.0f, 0.0f}, {90.0f, 0.0f, 0.0f}},
        PoseCase{"OrthographicPartialViewport",
                 true,
                 {0.1f, 0.2f, 0.3f, 0.4f},
                 {4.0f, 0.0f, -2.0f},
                 {0.0f, 180.0f, 0.0f}}),
    [](const ::testing::TestParamInfo<PoseCase>& param) { return std::string(param.param.name); });

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneTaggedMainCamera) {
    Camera& untagged = MakeCamera("Untagged");
    Camera& disabled = MakeCamera("Disabled");
    disabled.gameObject().SetTag("MainCamera");
    disabled.SetEnabled(false);
    // The one enabled camera has no tag and the one tagged camera is disabled, so neither
    // qualifies.
    EXPECT_EQ(Camera::main(runtime_), nullptr);
    Camera& main = MakeCamera("Main");
    main.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(runtime_), &main);
    // This switches off the object and leaves the component's own enabled flag alone; either is
    // enough to rule the camera out.
    main.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(runtime_), nullptr);
    (void)untagged;
}

TEST_F(CameraTest, AHandleToADestroyedCameraReadsAsNone) {
    Camera& camera = MakeCamera();
    const Ref<Camera> handle(&camera);
    EXPECT_EQ(handle.Get(), &camera);
    // The reference must not be used after this call; only the handle is asked, and it must notice
    // the loss by itself.
    runtime_.DestroyImmediate(camera.gameObject());
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(CameraTest, WithoutAScreenItCountsOnePixelAndStaysFinite) {
    Camera& camera = MakeCamera();
    camera.SetScreen(nullptr);
    // The depth here is 0, so a plain perspective divide would give infinity or NaN.
    const glm::vec3 point = camera.WorldToScreenPoint({0.0f, 0.0f, 0.0f}); // on the camera's own plane
    EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y));
    // With a screen of one pixel, screen and viewport coordinates are equal, and the centre is
    // 0.5.
    ExpectNear(camera.WorldToScreenPoint({0.0f, 0.0f, 7.0f}), {0.5f, 0.5f, 7.0f});
}

TEST(CameraFields, OutOfRangeSettingsAreErrorsNamingTheField) {
    struct Case {
        const char* json;
        const char* pointer;
    };
    // Both ends of the field of view range are excluded. A negative width is reported at the
    // rectangle as a whole, while an unknown key is reported at the key itself.
    for (const Case& bad :
         {Case{R"({"fieldOfView": 0})", "/fieldOfView"}, Case{R"({"fieldOfView": 180})", "/fieldOfView"},
          Case{R"({"orthographicSize": -1})", "/orthographicSize"},
          Case{R"({"nearClipPlane": -0.1})", "/nearClipPlane"},
          Case{R"({"rect": {"x": 0, "y": 0, "width": -1, "height": 1}})", "/rect"},
          Case{R"({"rect": {"left": 0}})", "/rect/left"}}) {
        Runtime runtime;
        Camera& camera = runtime.CreateGameObject().AddComponent<Camera>();
        ReadContext context("Scenes/Core.json");
        try {
            FieldTable<Camera>::Of().Read(camera, nlohmann::json::parse(bad.json), context);
            // Reached only when Read did not throw. The failure is noted and the remaining cases
            // still run.
            ADD_FAILURE() << "accepted " << bad.json;
        } catch (const AssetError& error) {
            EXPECT_EQ(error.file(), "Scenes/Core.json");
            EXPECT_EQ(error.pointer(), bad.pointer) << error.what();
        }
        // Each case makes a new camera, so 60 is the default that must survive.
        EXPECT_FLOAT_EQ(camera.fieldOfView, 60.0f); // a refused value is not kept
    }
}

} // namespace
} // namespace engine
