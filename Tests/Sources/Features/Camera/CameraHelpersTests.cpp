/*
 * Tests the camera's manual orbit, its effect on the joystick, and the views that publish or face
 * the main camera. For the orbit, touches enter through the harness's device, a frame turns the
 * second finger's movement into a rotation on the game context, and a view adds that to an orbit
 * body. The joystick cases read the same turn off the joystick's reference position. The camera
 * views are injected from the container and checked through the meta context or the object's pose.
 */
#include "Engine/Render/Camera.h"
#include "Engine/Render/VirtualCamera.h"
#include "Sources/Features/Camera/Views/CameraBillboard.h"
#include "Sources/Features/Camera/Views/CameraManualOrbitalRotation.h"
#include "Sources/Features/Camera/Views/MainCameraBehaviour.h"
#include "Tests/Sources/Features/Input/InputHarness.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace Ostrel::test {
namespace {

constexpr float kFrame = 0.02f;

void ExpectVec(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

class OrbitTest : public ::testing::Test {
protected:
    // The orbit works only during gameplay, so each test starts in that state.
    void SetUp() override { SetState(GameState::Gameplay); }

    void SetState(GameState state) { harness_->contexts.meta().ReplaceGameState(state, GameState::None); }
    // Finger 0 takes the role Default, finger 1 Secondary.
    void TwoFingersDown() {
        harness_->device->TouchDown(0, {500.0f, 500.0f});
        harness_->device->TouchDown(1, {100.0f, 100.0f});
        harness_->Frame(kFrame);
    }
    GameContext& game() { return harness_->contexts.game(); }

    std::unique_ptr<InputHarness> harness_ = std::make_unique<InputHarness>();
};

TEST_F(OrbitTest, ASecondFingerMovingAnInchToTheRightTurns200Degrees) {
    TwoFingersDown();
    ASSERT_EQ(harness_->Touch(1)->touchType().value, TouchType::Secondary);
    ASSERT_TRUE(game().hasCameraManualOrbitalRotation());
    ExpectVec(game().cameraManualOrbitalRotation().value, {0.0f, 0.0f}); // one sample only
    // 100 pixels to the right are one inch here, and an inch is worth 200 degrees.
    harness_->device->TouchMove(1, {200.0f, 100.0f});
    harness_->Frame(kFrame);
    ExpectVec(game().cameraManualOrbitalRotation().value, {200.0f, 0.0f});
    // The finger rests during this frame, so the value falls back to zero: it holds the turn of
    // one frame, not a running total.
    harness_->Frame(kFrame);
    ExpectVec(game().cameraManualOrbitalRotation().value, {0.0f, 0.0f});
}

TEST_F(OrbitTest, LeavingGameplayRemovesTheRotationAndTheOrbitStops) {
    engine::GameObject& rig = harness_->MakeObject("Rig");
    engine::GameObject& ship = harness_->MakeObject("Ship");
    auto& orbit = rig.AddComponent<engine::OrbitBody>();
    auto& virtualCamera = rig.AddComponent<engine::VirtualCamera>();
    virtualCamera.follow = &ship;
    auto& view = rig.AddComponent<CameraManualOrbitalRotation>();
    harness_->container->Inject(view);

    TwoFingersDown();
    harness_->device->TouchMove(1, {150.0f, 100.0f});
    harness_->Frame(kFrame);
    // 50 pixels are half an inch, so the heading moves by 100 degrees.
    EXPECT_NEAR(orbit.heading, 100.0f, 1e-3f);

    SetState(GameState::MainMenu);
    // The finger keeps moving after gameplay ends. Each of these 100 pixel moves would add 200
    // degrees if the orbit still ran, but the rotation component is gone and the heading stays at
    // 100.
    harness_->device->TouchMove(1, {250.0f, 100.0f});
    harness_->Frame(kFrame);
    EXPECT_FALSE(game().hasCameraManualOrbitalRotation());
    harness_->device->TouchMove(1, {350.0f, 100.0f});
    harness_->Frame(kFrame);
    EXPECT_NEAR(orbit.heading, 100.0f, 1e-3f);
}

TEST_F(OrbitTest, WithTheOptionOffNothingIsWritten) {
    // The option is switched off before the first touch, so the component is never added, rather
    // than added with a zero value.
    harness_->config.useCameraManualOrbitalRotation = false;
    TwoFingersDown();
    EXPECT_FALSE(game().hasCameraManualOrbitalRotation());
}

class JoystickAlignmentTest : public ::testing::TestWithParam<Joystick::DetectionMode> {};

TEST_P(JoystickAlignmentTest, OnlyAFreeJoystickTurnsItsReferenceAboutTheFinger) {
    InputHarness harness([](InputConfig& config) {
        // The config is adjusted through the harness's constructor, with the detection mode taken
        // from the test parameter.
        config.alignJoystickWithCameraManualOrbitalRotation = true;
        config.joystick.detectionMode = GetParam();
    });
    harness.contexts.meta().ReplaceGameState(GameState::Gameplay, GameState::None);
    JoystickInternalData& joystick = *harness.contexts.input().joystick().internalData;
    joystick.defaultPosition = {500.0f, 500.0f};
    harness.device->TouchDown(0, {500.0f, 500.0f});
    harness.device->TouchDown(1, {100.0f, 100.0f});
    harness.Frame(kFrame);
    ASSERT_TRUE(joystick.inUse);
    harness.device->TouchMove(0, {520.0f, 500.0f});
    // 45 pixels at 100 to the inch, times 200 degrees per inch, make 90 degrees.
    harness.device->TouchMove(1, {145.0f, 100.0f}); // 0.45 inch: a quarter turn
    harness.Frame(kFrame);
    // Both fingers move in the same frame, and the turn goes about the first finger's new place.
    // About its old one, (500, 500), the reference would be its own pivot and would not move. The
    // two fixed modes ignore the turn.
    if (GetParam() == Joystick::DetectionMode::Free)
        ExpectVec(joystick.referencePosition,
                  {520.0f, 480.0f}); // (-20, 0) from the finger turned to (0, -20)
    else
        ExpectVec(joystick.referencePosition, {500.0f, 500.0f});
}

INSTANTIATE_TEST_SUITE_P(Modes, JoystickAlignmentTest,
                         ::testing::Values(Joystick::DetectionMode::Free, Joystick::DetectionMode::Fixed,
                                           Joystick::DetectionMode::FixedToStartPosition));

class CameraViewsTest : public ::testing::Test {
protected:
    engine::Camera& MakeCamera(const char* name) {
        engine::GameObject& object = harness_.MakeObject(name);
        auto& camera = object.AddComponent<engine::Camera>();
        harness_.container->Inject(camera);
        return camera;
    }
    // The camera is published by the time this returns; the tests read it from the meta context
    // without stepping a frame.
    MainCameraBehaviour& Publish(engine::Camera& camera) {
        auto& behaviour = camera.gameObject().AddComponent<MainCameraBehaviour>();
        harness_.container->Inject(behaviour);
        return behaviour;
    }
    MetaContext& meta() { return harness_.contexts.meta(); }

    InputHarness harness_;
};

TEST_F(CameraViewsTest, TheMainCameraEnabledLastWinsAndAGoneOneReadsAsNone) {
    engine::Camera& first = MakeCamera("First");
    engine::Camera& second = MakeCamera("Second");
    MainCameraBehaviour& firstBehaviour = Publish(first);
    EXPECT_EQ(meta().mainCamera().value.Get(), &first);
    EXPECT_EQ(meta().mainCamera().transform.Get(), &first.transform());
    Publish(second);
    EXPECT_EQ(meta().mainCamera().value.Get(), &second);
    firstBehaviour.SetEnabled(false);
    EXPECT_EQ(meta().mainCamera().value.Get(), &second); // nothing is taken back
    // Enabling publishes again, so the first camera takes over from the second although it was
    // created earlier.
    firstBehaviour.SetEnabled(true);
    EXPECT_EQ(meta().mainCamera().value.Get(), &first);

    harness_.runtime.DestroyImmediate(first.gameObject());
    // The component outlives the camera and its references read as null, so having the component
    // does not prove there is a camera: test the reference too.
    ASSERT_TRUE(meta().hasMainCamera());
    EXPECT_EQ(meta().mainCamera().value.Get(), nullptr);
    EXPECT_EQ(meta().mainCamera().transform.Get(), nullptr);
}

TEST_F(CameraViewsTest, ABillboardTurnsItsFrontToTheMainCameraOrTheOneItIsGiven) {
    engine::Camera& main = MakeCamera("Main");
    main.transform().SetPosition({0.0f, 0.0f, -10.0f});
    Publish(main);
    engine::GameObject& sign = harness_.MakeObject("Sign");
    sign.transform().SetPosition({3.0f, 0.0f, 0.0f});
    auto& billboard = sign.AddComponent<CameraBillboard>();
    harness_.container->Inject(billboard);
    harness_.Frame(kFrame);
    // This is the sign's position minus the camera's: (3, 0, 0) - (0, 0, -10). The forward axis
    // points away from the camera, which turns the sign's front towards it.
    const glm::vec3 away = glm::normalize(glm::vec3(3.0f, 0.0f, 10.0f));
    EXPECT_NEAR(glm::dot(sign.transform().forward(), away), 1.0f, 1e-4f);

    engine::Camera& other = MakeCamera("Other");
    other.transform().SetPosition({13.0f, 0.0f, 0.0f});
    billboard.SetCamera(&other);
    harness_.Frame(kFrame);
    // The given camera overrides the main one: (3, 0, 0) - (13, 0, 0) points along negative x. A
    // dot product of 1 between unit vectors means the same direction.
    EXPECT_NEAR(glm::dot(sign.transform().forward(), glm::vec3(-1.0f, 0.0f, 0.0f)), 1.0f, 1e-4f);

    billboard.SetCamera(nullptr); // nothing to face: the pose stays
    // Passing null does not bring the main camera back; that would turn the sign again, and the
    // exact comparison below would fail.
    const glm::quat before = sign.transform().rotation();
    harness_.Frame(kFrame);
    EXPECT_EQ(sign.transform().rotation(), before);
}

} // namespace
} // namespace Ostrel::test
