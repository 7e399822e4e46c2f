/*
 * Steps a runtime in fixed frames and checks how far a rotating component has turned its object.
 * Amounts are degrees per second, so an expected angle is amount times speed factor times scaled
 * time. Turns are compared by the angle between two quaternions, with a small tolerance for the
 * rounding of many steps.
 */
#include "_OstrelCommon/Scripts/Util/Rotate.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Rotation.h"
#include "Engine/Core/Runtime.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace Ostrel::Common {
namespace {

constexpr float kFrame = 0.02f;

// Angle in degrees between two rotations.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    // inverse(a) * b is the turn that leads from a to b, so equal rotations give an angle of about
    // 0.
    return glm::degrees(glm::angle(glm::inverse(a) * b));
}

TEST(RotateTest, EachModeTurnsByItsSpeedOnScaledTime) {
    struct Case {
        bool eulerAngles;
        bool isLocal;
        glm::vec3 amount;
        glm::vec3 parentEuler;
        glm::quat expected; // world rotation after 0.5 s
    };
    // Each speed runs for half a second: 90 degrees per second gives 45 and 60 gives 30.
    const Case cases[] = {
        {true, false, {0.0f, 90.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, engine::rotation::AngleAxis(45.0f, {0, 1, 0})},
        {false,
         false,
         {0.0f, 0.0f, 90.0f},
         {0.0f, 0.0f, 0.0f},
         engine::rotation::AngleAxis(45.0f, {0, 0, 1})},
        {false,
         false,
         {0.0f, 60.0f, 0.0f},
         {0.0f, 0.0f, 90.0f},
         // The child keeps its world rotation when parented, so the parent's turn does not count.
         engine::rotation::AngleAxis(30.0f, {0, 1, 0})},
        {false, true, {90.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, engine::rotation::AngleAxis(45.0f, {1, 0, 0})},
    };
    for (const Case& c : cases) {
        engine::Runtime runtime;
        engine::GameObject& parent = runtime.CreateGameObject("Parent");
        parent.transform().SetLocalRotation(engine::rotation::FromEuler(c.parentEuler));
        engine::GameObject& object = runtime.CreateGameObject("Spinner");
        // Attached only after the parent has been turned. In the opposite order the child would
        // turn along with its parent and start the third case from a different world rotation.
        object.transform().SetParent(&parent.transform());
        auto& rotate = object.AddComponent<Rotate>();
        rotate.eulerAngles = c.eulerAngles;
        rotate.isLocal = c.isLocal;
        rotate.amount = c.amount;
        // 25 steps of 0.02 s make the 0.5 s that the expected rotations assume.
        for (int i = 0; i < 25; ++i)
            runtime.Step(kFrame);
        EXPECT_NEAR(AngleBetween(object.transform().rotation(), c.expected), 0.0f, 0.05f)
            << c.eulerAngles << c.isLocal;
    }
}

TEST(RotateTest, TheSpeedFactorAndTheTimeScaleApply) {
    engine::Runtime runtime;
    auto& rotate = runtime.CreateGameObject("Spinner").AddComponent<Rotate>();
    rotate.amount = {0.0f, 0.0f, 100.0f};
    rotate.speedFactor = 0.5f;
    // 10 steps of 0.02 s at 100 * 0.5 degrees per second make a turn of 10 degrees.
    for (int i = 0; i < 10; ++i)
        runtime.Step(kFrame);
    EXPECT_NEAR(AngleBetween(rotate.transform().rotation(), glm::quat(1, 0, 0, 0)), 10.0f, 0.05f);
    // At time scale 0 the steps still run but scaled time stands still, so the rotation must stay
    // at the value held here.
    runtime.time().SetTimeScale(0.0f);
    const glm::quat held = rotate.transform().rotation();
    for (int i = 0; i < 10; ++i)
        runtime.Step(kFrame);
    EXPECT_NEAR(AngleBetween(rotate.transform().rotation(), held), 0.0f, 1e-3f);
}

TEST(RotateTest, AZeroAmountLeavesTheObjectAlone) {
    engine::Runtime runtime;
    auto& rotate = runtime.CreateGameObject("Still").AddComponent<Rotate>();
    rotate.amount = glm::vec3(0.0f);
    for (int i = 0; i < 10; ++i)
        runtime.Step(kFrame);
    // Compared without a tolerance: even a change the size of a rounding error would fail.
    EXPECT_EQ(rotate.transform().rotation(), glm::quat(1, 0, 0, 0));
}

} // namespace
} // namespace Ostrel::Common
