/*
 * Checks that following copies a target's position, rotation and scale as the flags ask, and does
 * so through three routes. The shared fixture builds one turned and scaled target, one untouched
 * follower, and a parameter set pointing at the target. Some tests call the parameters' Follow
 * directly, one lets a component do it during a runtime step, and one runs the ECS system over
 * entities with and without position and rotation components. Destroying the target must leave the
 * last written values standing on both the direct and the system route.
 */
#include "Engine/Core/Rotation.h"
#include "Engine/Core/Runtime.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Follow/FollowParams.h"
#include "Sources/Features/Follow/Systems/FollowSystem.h"
#include "Sources/Features/Follow/Views/SimpleFollower.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>

namespace Ostrel {
namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class FollowTest : public ::testing::Test {
protected:
    void SetUp() override {
        target_.transform().SetPosition({1.0f, 2.0f, 3.0f});
        target_.transform().SetRotation(engine::rotation::FromEuler({0.0f, 90.0f, 0.0f}));
        target_.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
        params_.target = engine::Ref<engine::Transform>(target_, &target_.transform());
        params_.positionOffset = {0.0f, 0.0f, 1.0f};
    }

    engine::Runtime runtime_;
    // Both references are filled by calling runtime_, so runtime_ has to stay declared above them:
    // members are initialised in declaration order.
    engine::GameObject& target_ = runtime_.CreateGameObject("Target");
    engine::GameObject& follower_ = runtime_.CreateGameObject("Follower");
    FollowParams params_;
};

struct CopyCase {
    bool position, rotation, scale;
};

class FollowFlagsTest : public FollowTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(FollowFlagsTest, CopiesExactlyWhatItsFlagsSay) {
    params_.copyPosition = GetParam().position;
    params_.copyRotation = GetParam().rotation;
    params_.copyScale = GetParam().scale;
    params_.Follow(follower_.transform());
    // The position offset is added in world axes although the target is turned.
    ExpectNear(follower_.transform().position(),
               GetParam().position ? glm::vec3{1.0f, 2.0f, 4.0f} : glm::vec3{0.0f});
    // A quaternion and its negation are the same rotation, hence the absolute value. When rotation
    // is not copied the follower keeps the identity, whose dot with a 90 degree turn is cos 45,
    // about 0.71, well below the threshold.
    const float dot = std::abs(glm::dot(follower_.transform().rotation(), target_.transform().rotation()));
    EXPECT_EQ(dot > 0.9999f, GetParam().rotation);
    ExpectNear(follower_.transform().localScale(), GetParam().scale ? glm::vec3{2.0f} : glm::vec3{1.0f});
}

// Each flag is tried alone, so a flag that also moved another channel would show up, with none and
// all as the two ends.
INSTANTIATE_TEST_SUITE_P(Flags, FollowFlagsTest,
                         ::testing::Values(CopyCase{false, false, false}, CopyCase{true, false, false},
                                           CopyCase{false, true, false}, CopyCase{false, false, true},
                                           CopyCase{true, true, true}));

TEST_F(FollowTest, RotationOffsetActsInTheTargetsFrame) {
    params_.copyRotation = true;
    params_.rotationOffset = engine::rotation::FromEuler({0.0f, 90.0f, 0.0f});
    params_.Follow(follower_.transform());
    // The target's 90 degree yaw and the 90 degree offset add up to 180 degrees, which turns a
    // forward of +Z into -Z.
    ExpectNear(follower_.transform().forward(), {0.0f, 0.0f, -1.0f});
}

TEST_F(FollowTest, ADestroyedTargetLeavesTheFollowerWhereItIs) {
    params_.copyPosition = true;
    // A position away from both the origin and the target's (1, 2, 4) result, so that a reset or a
    // late copy would be noticed.
    follower_.transform().SetPosition({5.0f, 5.0f, 5.0f});
    runtime_.DestroyImmediate(target_);
    params_.Follow(follower_.transform());
    ExpectNear(follower_.transform().position(), {5.0f, 5.0f, 5.0f});
}

TEST_F(FollowTest, SimpleFollowerFollowsAfterTheFrameUpdates) {
    params_.copyPosition = true;
    follower_.AddComponent<SimpleFollower>().followParams = params_;
    runtime_.Step(0.02f);
    ExpectNear(follower_.transform().position(), {1.0f, 2.0f, 4.0f});
}

TEST_F(FollowTest, SystemWritesComponentsInPlaceOrFallsBackToTheTransform) {
    Contexts contexts;
    FollowSystem system(contexts);
    params_.copyPosition = true;
    params_.copyRotation = true;
    params_.preferFollowingWithEcsComponents = true;

    GameEntity* withComponents = contexts.game().CreateEntity();
    withComponents->AddTransform(engine::Ref<engine::Transform>(follower_, &follower_.transform()));
    // Starts at zero, and the rotation at identity, so the values checked later can have come from
    // the system alone.
    withComponents->AddPosition({0.0f, 0.0f, 0.0f});
    withComponents->AddRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    withComponents->AddFollow(params_);

    // Uses the same parameters, including the preference for components, but its entity has no
    // position or rotation component, so the result must land in the transform.
    engine::GameObject& other = runtime_.CreateGameObject("Other");
    GameEntity* withoutPosition = contexts.game().CreateEntity();
    withoutPosition->AddTransform(engine::Ref<engine::Transform>(other, &other.transform()));
    withoutPosition->AddFollow(params_);

    system.Execute();
    ExpectNear(withComponents->position().value, {1.0f, 2.0f, 4.0f});
    EXPECT_GT(std::abs(glm::dot(withComponents->rotation().value, target_.transform().rotation())), 0.9999f);
    // Components only, not the transform.
    ExpectNear(follower_.transform().position(), {0.0f, 0.0f, 0.0f});
    ExpectNear(other.transform().position(), {1.0f, 2.0f, 4.0f});

    runtime_.DestroyImmediate(target_);
    // A marker value that differs from the earlier result: if the second run still wrote anything
    // for the dead target, the nines would be gone.
    withComponents->position().value = {9.0f, 9.0f, 9.0f};
    EXPECT_NO_THROW(system.Execute());
    ExpectNear(withComponents->position().value, {9.0f, 9.0f, 9.0f});
}

} // namespace
} // namespace Ostrel
