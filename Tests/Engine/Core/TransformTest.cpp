/*
 * Checks how a Transform turns local pose into world pose and back, and how the rotation helpers
 * convert between Euler angles and quaternions. The fixture builds a parent at (10, 0, 0), yawed
 * by 90 degrees and scaled by 2, so that an error in position, rotation or scale gives a different
 * number. The child starts unparented, and the tests attach it with SetParent, whose second
 * argument decides whether world pose or local pose survives the move.
 */
#include "Engine/Core/Rotation.h"
#include "Engine/Core/Runtime.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr float kTolerance = 1e-4f;

::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected) {
    // The comparison is per component and purely numeric, so angles of 0 and 360 degrees count as
    // different.
    if (glm::all(glm::epsilonEqual(actual, expected, kTolerance)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") != (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

class TransformTest : public ::testing::Test {
protected:
    TransformTest()
        : parent_(runtime_.CreateGameObject("Parent").transform())
        , child_(runtime_.CreateGameObject("Child").transform()) {
        parent_.SetLocalPosition({10, 0, 0});
        parent_.SetLocalEulerAngles({0, 90, 0});
        parent_.SetLocalScale({2, 2, 2});
    }

    // Must stay declared before the two references: members are initialised in declaration order,
    // and both transforms come from objects this runtime creates.
    Runtime runtime_;
    Transform& parent_;
    Transform& child_;
};

TEST_F(TransformTest, WorldPoseComposesThroughTheParent) {
    child_.SetParent(&parent_, false);
    child_.SetLocalPosition({0, 0, 1});
    // Parent turned 90 degrees about Y: its forward is +X; scale 2 doubles the offset.
    EXPECT_TRUE(Near(child_.position(), {12, 0, 0}));
    EXPECT_TRUE(Near(child_.forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(child_.lossyScale(), {2, 2, 2}));
    EXPECT_TRUE(Near(child_.eulerAngles(), {0, 90, 0}));
}

TEST_F(TransformTest, ReparentKeepingWorldPoseRewritesLocalPose) {
    child_.SetPosition({10, 0, 4});
    child_.SetRotation(rotation::FromEuler({0, 180, 0}));
    child_.SetParent(&parent_, true);
    EXPECT_TRUE(Near(child_.position(), {10, 0, 4}));
    EXPECT_TRUE(Near(child_.eulerAngles(), {0, 180, 0}));
    // World offset from the parent is (0, 0, 4). Undoing the 90 degree yaw gives (-4, 0, 0), and
    // dividing by scale 2 gives (-2, 0, 0).
    EXPECT_TRUE(Near(child_.localPosition(), {-2, 0, 0}));
    EXPECT_TRUE(Near(child_.localScale(), {0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(Near(child_.lossyScale(), {1, 1, 1}));
}

TEST_F(TransformTest, ReparentResettingKeepsLocalPose) {
    child_.SetLocalPosition({1, 0, 0});
    child_.SetParent(&parent_, false);
    EXPECT_TRUE(Near(child_.localPosition(), {1, 0, 0}));
    // Local (1, 0, 0) doubles to (2, 0, 0), the yaw turns +X to -Z, and adding the parent's
    // position gives (10, 0, -2).
    EXPECT_TRUE(Near(child_.position(), {10, 0, -2}));
}

TEST_F(TransformTest, PointsDirectionsAndVectorsRoundTrip) {
    const glm::vec3 point(1, 2, 3);
    EXPECT_TRUE(Near(parent_.InverseTransformPoint(parent_.TransformPoint(point)), point));
    EXPECT_TRUE(Near(parent_.TransformPoint({0, 0, 1}), {12, 0, 0}));
    EXPECT_TRUE(Near(parent_.TransformDirection({0, 0, 1}), {1, 0, 0})); // no scale on directions
    // Unlike a point, a vector takes scale and rotation but not the parent's position.
    EXPECT_TRUE(Near(parent_.TransformVector({0, 0, 1}), {2, 0, 0}));
    EXPECT_TRUE(Near(parent_.InverseTransformDirection({1, 0, 0}), {0, 0, 1}));
    EXPECT_TRUE(Near(parent_.InverseTransformVector({2, 0, 0}), {0, 0, 1}));
}

TEST_F(TransformTest, LookAtTurnsForwardToTheTarget) {
    child_.SetPosition({0, 0, 0});
    child_.LookAt(glm::vec3(5, 0, 0));
    EXPECT_TRUE(Near(child_.forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(child_.up(), {0, 1, 0}));
    child_.LookAt(glm::vec3(0, 10, 0)); // straight up: still a valid rotation
    // Up is not checked here, because the view direction is parallel to the usual up axis.
    EXPECT_TRUE(Near(child_.forward(), {0, 1, 0}));
}

TEST_F(TransformTest, RotateInSelfAndWorldSpace) {
    child_.SetParent(&parent_, false);
    child_.Rotate({0, 90, 0}, Space::Self);
    EXPECT_TRUE(Near(child_.eulerAngles(), {0, 180, 0}));
    child_.Rotate(glm::vec3(1, 0, 0), 90.0f, Space::World);
    // The child faces -Z after the two yaws, and 90 degrees about world X carries -Z to +Y.
    EXPECT_TRUE(Near(child_.forward(), {0, 1, 0}));
}

struct EulerCase {
    glm::vec3 degrees;
};

class EulerTest : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerTest, RoundTripsThroughQuaternions) {
    const glm::vec3 degrees = GetParam().degrees;
    EXPECT_TRUE(Near(rotation::ToEuler(rotation::FromEuler(degrees)), degrees));
}

// Angles must come back as written, so 350 may not return as -10. The X angles stay clear of 90
// degrees, where yaw and roll can no longer be told apart.
INSTANTIATE_TEST_SUITE_P(Angles, EulerTest,
                         ::testing::Values(EulerCase{{0, 0, 0}}, EulerCase{{30, 0, 0}}, EulerCase{{0, 45, 0}},
                                           EulerCase{{0, 0, 60}}, EulerCase{{10, 200, 300}},
                                           EulerCase{{350, 90, 15}}));

TEST(RotationTest, EulerOrderIsZThenXThenY) {
    // Z first, then X, then Y: +X rolled by Z 90 points to +Y, pitched by X 90 points to +Z,
    // yawed by Y 90 points to +X.
    const glm::quat q = rotation::FromEuler({90, 90, 90});
    // The order matters: X, then Y, then Z would send +X to -Z instead.
    EXPECT_TRUE(Near(q * glm::vec3(1, 0, 0), {1, 0, 0}));
}

} // namespace
} // namespace engine
