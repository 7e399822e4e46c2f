/*
 * Checks how rigid bodies and their transforms drive each other over fixed steps of the physics
 * world. Each simulation test builds a small scene through PhysicsTestWorld, changes a body, a
 * transform or a field, steps, and reads the result back. Dynamic bodies write their pose to the
 * transform, while kinematic ones read it from there. The last test uses bare Runtime instances,
 * because it is about which engine owns which world.
 */
#include "Tests/Engine/Physics/PhysicsTestWorld.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <limits>

namespace engine::test {
namespace {

TEST(Bodies, ADynamicBodyFallsWritesItsTransformAndSleepsOnTheGround) {
    PhysicsTestWorld t;
    EXPECT_EQ(t.world.gravity(), glm::vec3(0.0f, -9.81f, 0.0f));
    GameObject& ground = t.Object("Ground", {0.0f, -0.5f, 0.0f});
    t.Box(ground, {20.0f, 1.0f, 20.0f});
    GameObject& crate = t.Object("Crate", {0.0f, 3.0f, 0.0f});
    t.Box(crate, {1.0f, 1.0f, 1.0f});
    RigidBody& body = t.Body(crate, false);

    t.Steps(1);
    // One step of exact length: v = g dt, and the pose moved with it.
    EXPECT_NEAR(body.velocity().y, -9.81f * kStep, 1e-4f);
    EXPECT_LT(crate.transform().position().y, 3.0f);
    EXPECT_EQ(crate.transform().position(), body.position());

    // 250 steps are 5 seconds, enough to land and fall asleep. The ground's top is at y = 0, so
    // the crate's centre rests half its height above it, at 0.5.
    t.Steps(250);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_EQ(t.world.touchingPairCount(), 1u) << "a sleeping body keeps touching the ground";
}

TEST(Bodies, UseGravityOffAndAContinuousForce) {
    PhysicsTestWorld t;
    GameObject& puck = t.Object("Puck");
    t.Sphere(puck, 0.5f);
    RigidBody& body = t.Body(puck, false);
    body.mass = 2.0f;
    body.useGravity = false;
    t.Steps(1);
    EXPECT_EQ(body.velocity(), glm::vec3(0.0f));

    // Forces add up until the next step, so two pushes of 4 N act as one of 8 N.
    body.AddForce({4.0f, 0.0f, 0.0f});
    body.AddForce({4.0f, 0.0f, 0.0f});
    t.Steps(1);
    // 8 N on 2 kg for one step: a = 4, v = a dt.
    EXPECT_NEAR(body.velocity().x, 4.0f * kStep, 1e-5f);
    // With no force left and gravity off, the velocity must stay at 0.08. A force that was kept
    // would double it.
    t.Steps(1);
    EXPECT_NEAR(body.velocity().x, 4.0f * kStep, 1e-5f) << "the step used the force up";
}

TEST(Bodies, AKinematicBodyFollowsItsTransformAndPushesADynamicOne) {
    PhysicsTestWorld t;
    GameObject& pusher = t.Object("Pusher", {-2.0f, 0.0f, 0.0f});
    t.Box(pusher, {1.0f, 1.0f, 1.0f});
    RigidBody& kinematic = t.Body(pusher, true);
    GameObject& ball = t.Object("Ball", {0.0f, 0.0f, 0.0f});
    t.Sphere(ball, 0.5f);
    RigidBody& dynamic = t.Body(ball, false);
    dynamic.useGravity = false;

    // 40 moves of 0.05 carry the pusher from x = -2 to 0. Its face and the ball's radius each take
    // up 0.5, so the ball must end up near x = 1; the limit of 0.9 leaves room for a little
    // overlap.
    for (int i = 0; i < 40; ++i) {
        pusher.transform().Translate({0.05f, 0.0f, 0.0f}, Space::World);
        t.Steps(1);
    }
    EXPECT_NEAR(kinematic.position().x, 0.0f, 1e-4f);
    EXPECT_EQ(pusher.transform().position().x, kinematic.position().x) << "the world never writes it back";
    EXPECT_GT(ball.transform().position().x, 0.9f) << "pushed ahead of the pusher";
}

TEST(Bodies, PlacingThroughTheBodyWinsOverItsTransformForThatStep) {
    PhysicsTestWorld t;
    GameObject& crate = t.Object("Crate");
    t.Box(crate, {1.0f, 1.0f, 1.0f});
    RigidBody& body = t.Body(crate, false);
    body.useGravity = false;
    t.Steps(1);

    // On a registered body these setters change the body at once but leave the transform alone
    // until the step. The step then starts from the new pose and adds one step of velocity: 5 + 1
    // * 0.02 = 5.02.
    body.SetPosition({5.0f, 0.0f, 0.0f});
    body.SetRotation(glm::angleAxis(0.5f, glm::vec3(0.0f, 1.0f, 0.0f)));
    body.SetVelocity({1.0f, 0.0f, 0.0f});
    EXPECT_EQ(crate.transform().position(), glm::vec3(0.0f)) << "the transform follows at the step";
    t.Steps(1);
    EXPECT_NEAR(crate.transform().position().x, 5.0f + kStep, 1e-5f);
    EXPECT_NEAR(glm::angle(crate.transform().rotation()), 0.5f, 1e-4f);

    // A transform moved by other code places the body at the next step.
    crate.transform().SetPosition({-3.0f, 0.0f, 0.0f});
    // The body keeps its velocity when the transform moves it, so it ends at -3 + 0.02 = -2.98.
    t.Steps(1);
    EXPECT_NEAR(body.position().x, -3.0f + kStep, 1e-5f);
}

// Code that writes the same values every frame must not keep a body awake, so only a real change
// may wake it.
TEST(Bodies, SettingTheValueItHasLetsARestingBodySleepOn) {
    PhysicsTestWorld t;
    GameObject& ground = t.Object("Ground", {0.0f, -0.5f, 0.0f});
    t.Box(ground, {20.0f, 1.0f, 20.0f});
    GameObject& crate = t.Object("Crate", {0.0f, 0.5f, 0.0f});
    t.Box(crate, {1.0f, 1.0f, 1.0f});
    RigidBody& body = t.Body(crate, false);
    t.Steps(200);
    // Fatal on purpose: without a sleeping body the checks below would prove nothing.
    ASSERT_TRUE(body.IsSleeping());

    body.SetPosition(body.position());
    body.SetRotation(body.rotation());
    body.SetVelocity(body.velocity());
    body.SetAngularVelocity(body.angularVelocity());
    EXPECT_TRUE(body.IsSleeping());
    body.SetVelocity({0.0f, 1.0f, 0.0f});
    EXPECT_FALSE(body.IsSleeping());
}

// While the object is inactive the body is not registered, so a position goes straight to the
// transform and a velocity is held until registration. A position that is not a number is dropped
// with one warning and the old one stays.
TEST(Bodies, ValuesGivenBeforeRegistrationAndUnusableValues) {
    PhysicsTestWorld t;
    GameObject& crate = t.Object("Crate");
    crate.SetActive(false);
    t.Box(crate, {1.0f, 1.0f, 1.0f});
    RigidBody& body = t.Body(crate, false);
    body.useGravity = false;
    body.SetVelocity({2.0f, 0.0f, 0.0f});
    body.SetPosition({1.0f, 0.0f, 0.0f});
    EXPECT_FALSE(body.isRegistered());
    EXPECT_EQ(crate.transform().position(), glm::vec3(1.0f, 0.0f, 0.0f));

    crate.SetActive(true);
    ASSERT_TRUE(body.isRegistered());
    EXPECT_EQ(body.velocity(), glm::vec3(2.0f, 0.0f, 0.0f));
    body.SetPosition({std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f});
    EXPECT_EQ(body.position(), glm::vec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(t.logSink->Count(LogLevel::Warning), 1);
}

TEST(Bodies, StepsThatAreNotPositiveOrFiniteAreRefused) {
    PhysicsTestWorld t;
    GameObject& crate = t.Object("Crate");
    t.Box(crate, {1.0f, 1.0f, 1.0f});
    t.Body(crate, false);
    // Each refused length logs one warning, hence the count of 4. The crate has gravity on, so a
    // step that did run with a usable length would move it.
    for (float dt :
         {0.0f, -0.02f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        t.world.Step(dt);
    EXPECT_EQ(crate.transform().position(), glm::vec3(0.0f));
    EXPECT_EQ(t.logSink->Count(LogLevel::Warning), 4);
}

TEST(Bodies, ChildCollidersMoveWithTheBodyAndLeaveItWhenItGoes) {
    PhysicsTestWorld t;
    GameObject& raft = t.Object("Raft");
    RigidBody& body = t.Body(raft, false);
    body.useGravity = false;
    GameObject& plank = t.Object("Plank");
    // The raft has no collider of its own; the child's box attaches to the body found on its
    // parent.
    plank.transform().SetParent(&raft.transform(), false);
    plank.transform().SetLocalPosition({3.0f, 0.0f, 0.0f});
    auto& box = t.Box(plank, {1.0f, 1.0f, 1.0f});
    EXPECT_EQ(box.attachedRigidbody(), &body);

    body.SetVelocity({0.0f, 0.0f, 1.0f});
    // 10 steps at 1 unit a second move the raft, and the plank with it, by 10 * 0.02 = 0.2 along
    // z.
    t.Steps(10);
    EXPECT_NEAR(plank.transform().position().z, 0.2f, 1e-4f);
    // The plank is where the world has it: a ray finds it there.
    const auto hit = t.world.Raycast({3.0f, 5.0f, 0.2f}, {0.0f, -1.0f, 0.0f});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->rigidBody.Get(), &body);

    // Without the body the box stays in the world as a collider with no body, instead of being
    // removed.
    body.SetEnabled(false);
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    EXPECT_TRUE(box.isRegistered()) << "it stands still on its own";
}

TEST(Bodies, FieldsChangedBetweenStepsTakeEffectAtTheNextStep) {
    PhysicsTestWorld t;
    GameObject& zone = t.Object("Zone");
    t.Box(zone, {1.0f, 1.0f, 1.0f}, true);
    GameObject& probe = t.Object("Probe", {2.0f, 0.0f, 0.0f});
    auto& sphere = t.Sphere(probe, 0.5f);
    t.Body(probe, true);
    t.Listen(probe);
    t.Steps(1);
    EXPECT_TRUE(t.reports->empty());

    // The zone reaches x = 0.5 and the probe stands at x = 2. A radius of 0.5 stops at 1.5, a
    // radius of 2 reaches 0 and overlaps, and scaling that by 0.1 gives 0.2, which ends at 1.8.
    sphere.radius = 2.0f;
    t.Steps(1);
    EXPECT_EQ(*t.reports, ReportLog{"Probe:trigger-enter:Zone"});
    probe.transform().SetLocalScale(glm::vec3(0.1f));
    t.Steps(1);
    EXPECT_EQ(t.reports->back(), "Probe:trigger-exit:Zone") << "the lossy scale shrinks it";
}

TEST(Bodies, OneWorldPerEngineGoesWithTheEngine) {
    auto runtime = std::make_unique<Runtime>();
    PhysicsWorld& world = PhysicsWorld::Of(*runtime);
    // Asking again must return the same world, and another engine must get its own.
    EXPECT_EQ(&PhysicsWorld::Of(*runtime), &world);
    Runtime other;
    EXPECT_NE(&PhysicsWorld::Of(other), &world);
    GameObject& crate = runtime->CreateGameObject("Crate");
    crate.AddComponent<BoxCollider>();
    crate.AddComponent<RigidBody>();
    EXPECT_EQ(world.colliderCount(), 1u);
    EXPECT_EQ(world.bodyCount(), 1u);
    // The collider and the body are still registered here, so this also exercises the order of
    // teardown.
    runtime.reset(); // objects leave the world before it goes
}

} // namespace
} // namespace engine::test
