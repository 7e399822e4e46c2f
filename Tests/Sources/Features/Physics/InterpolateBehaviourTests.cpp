/*
 * Checks that an object moved only in fixed steps is drawn between its last two simulated poses.
 * The component needs its services before it is enabled, because enabling is when it registers for
 * step, late step and frame updates.
 */
#include "Sources/Features/Physics/Views/InterpolateBehaviour.h"
#include "Tests/Sources/Features/Physics/PhysicsLoop.h"

#include <gtest/gtest.h>

namespace Ostrel::Testing {
namespace {

TEST(InterpolateBehaviourTest, AnObjectMovedInTheFixedStepIsShownBetweenItsLastTwoPoses) {
    PhysicsLoop loop;
    engine::GameObject& buoy = loop.runtime.CreateGameObject("Buoy");
    auto& interpolate = buoy.AddComponent<InterpolateBehaviour>();
    interpolate.Init(loop.frameTimer, loop.updateService);
    // Adding the component enabled it before Init, so it is switched off and on again to register
    // with the services in place.
    buoy.SetActive(false);
    buoy.SetActive(true); // enabled once injected
    EXPECT_EQ(loop.updateService.SimulationStepCount(), 1u);
    EXPECT_EQ(loop.updateService.LateSimulationStepCount(), 1u);
    EXPECT_EQ(loop.updateService.UpdateCount(), 1u);

    // The simulation moves it 1 along x in every fixed step.
    loop.afterPhysics = [&] { buoy.transform().Translate({1.0f, 0.0f, 0.0f}, engine::Space::World); };
    loop.Frames(3);
    EXPECT_EQ(buoy.transform().position().x, 2.0f)
        << "a frame that used the whole step shows the previous pose";

    // Poses 3 and 4 with half a step left give 3.5. The object was last shown at 2, so its
    // simulated pose of 3 must be put back before the step moves it, or the step would reach only
    // 3.
    loop.Frame(0.03f); // a step and a half: the fourth pose is taken, half a step is left
    EXPECT_NEAR(buoy.transform().position().x, 3.5f, 1e-5f);

    buoy.SetActive(false);
    EXPECT_EQ(loop.updateService.SimulationStepCount(), 0u);
    EXPECT_EQ(loop.updateService.UpdateCount(), 0u);
    loop.afterPhysics = nullptr;
}

TEST(InterpolateBehaviourTest, EnabledBeforeItsServicesArriveItDoesNothingAndSaysSo) {
    PhysicsLoop loop;
    engine::GameObject& buoy = loop.runtime.CreateGameObject("Buoy");
    buoy.AddComponent<InterpolateBehaviour>();
    EXPECT_EQ(loop.updateService.UpdateCount(), 0u);
    EXPECT_TRUE(loop.logSink->ContainsFrom(InterpolateBehaviour::kLogSource, "\"Buoy\""));
    loop.Frames(2);
    EXPECT_EQ(buoy.transform().position(), glm::vec3(0.0f));
}

} // namespace
} // namespace Ostrel::Testing
