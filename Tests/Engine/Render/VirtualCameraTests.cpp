/*
 * Checks the rig that places a camera relative to a target and turns it towards an aim point. The
 * fixture puts the target at (10, 0, 0) with follow and aim offsets, and stepping the runtime
 * updates the pose.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/VirtualCamera.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace engine {
namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class VirtualCameraTest : public ::testing::Test {
protected:
    VirtualCameraTest() {
        target_.transform().SetPosition({10.0f, 0.0f, 0.0f});
        rig_.follow = &target_;
        rig_.lookAt = &target_;
        rig_.followOffset = {0.0f, 5.0f, -10.0f};
        rig_.aimOffset = {0.0f, 1.0f, 0.0f};
    }

    // The references below are initialised in this order: the runtime first, then the objects it
    // creates, then the component.
    Runtime runtime_;
    GameObject& target_ = runtime_.CreateGameObject("Ship");
    GameObject& cameraObject_ = runtime_.CreateGameObject("Rig");
    VirtualCamera& rig_ = cameraObject_.AddComponent<VirtualCamera>();
};

TEST_F(VirtualCameraTest, FollowsWithItsOffsetAndAimsAtTheAimPoint) {
    runtime_.Step(0.016f);
    // Target plus follow offset: (10 + 0, 0 + 5, 0 - 10).
    ExpectNear(cameraObject_.transform().position(), {10.0f, 5.0f, -10.0f});
    const glm::vec3 toAim =
        glm::normalize(glm::vec3(10.0f, 1.0f, 0.0f) - cameraObject_.transform().position());
    ExpectNear(cameraObject_.transform().forward(), toAim);
}

TEST_F(VirtualCameraTest, AnOrbitBodyTurnsTheOffsetByEachAxisValueOnce) {
    OrbitBody& orbit = cameraObject_.AddComponent<OrbitBody>();
    orbit.horizontalAxisValue = 90.0f;
    runtime_.Step(0.016f);
    EXPECT_FLOAT_EQ(orbit.heading, 90.0f);
    // The step adds the axis value to the heading and resets it, so input counts once and not on
    // every frame.
    EXPECT_FLOAT_EQ(orbit.horizontalAxisValue, 0.0f);
    // The turned offset is (-10, 5, 0), and adding the target at (10, 0, 0) gives (0, 5, 0).
    ExpectNear(cameraObject_.transform().position(), {0.0f, 5.0f, 0.0f}); // (0, 5, -10) turned a quarter
    runtime_.Step(0.016f); // nothing written since: no further turn
    EXPECT_FLOAT_EQ(orbit.heading, 90.0f);
    orbit.horizontalAxisValue = 300.0f;
    runtime_.Step(0.016f);
    // 90 + 300 = 390, which wraps round to 30.
    EXPECT_FLOAT_EQ(orbit.heading, 30.0f);
}

TEST_F(VirtualCameraTest, AGoneTargetLeavesThePoseWhereItWas) {
    runtime_.Step(0.016f);
    const glm::vec3 before = cameraObject_.transform().position();
    // The rig still has this object as follow and lookAt, so the next step must cope with both
    // being gone.
    runtime_.DestroyImmediate(target_);
    runtime_.Step(0.016f);
    ExpectNear(cameraObject_.transform().position(), before);
}

} // namespace
} // namespace engine
