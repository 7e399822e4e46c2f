/*
 * Checks how entity components, engine bodies and shown transforms agree around a fixed physics
 * step of 0.02 seconds. Most tests build a PhysicsLoop, run whole frames until entities exist, and
 * then change a frame length, transform, component or time scale. They compare three places: the
 * entity's components, which hold the latest simulated state, the previous and current snapshots,
 * and the transform, which lags behind when interpolated. Two tests bypass the frames, one
 * executing the interpolation system by hand and one calling PhysicsComponentsUtils directly.
 */
#include "Sources/Features/Physics/PhysicsComponentsUtils.h"
#include "Tests/Sources/Features/Physics/PhysicsLoop.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Ostrel::Testing {
namespace {

// A falling crate, interpolated, bridged with the body processor.
engine::GameObject& Crate(PhysicsLoop& loop, const glm::vec3& position) {
    engine::GameObject& crate = loop.Bridged(
        "Crate", position, {"AddRigidBodyComponent", "AddColliderComponent", "AddInterpolatedComponent"});
    // Both must be on the object before the caller's first frame, because an object found without
    // an active collider gets no collider component. Callers also run frames before they ask the
    // loop for the crate's entity.
    crate.AddComponent<engine::RigidBody>();
    crate.AddComponent<engine::BoxCollider>();
    return crate;
}

// The shown pose runs from the previous snapshot at fraction 0 towards the current one at fraction
// 1. A frame of exactly one step leaves nothing in the accumulator, so the transform shows the
// older pose while the position component already holds the newer one.
TEST(PhysicsStep, AFrameThatUsedTheWholeAccumulatorShowsExactlyThePreviousPose) {
    PhysicsLoop loop;
    engine::GameObject& crate = Crate(loop, {0.0f, 10.0f, 0.0f});
    loop.Frames(3); // falling by now
    GameEntity* entity = loop.EntityOf(crate);
    ASSERT_NE(entity, nullptr);

    loop.Frame(0.02f);
    ASSERT_EQ(loop.frameTimer.Interpolation(), 0.0f);
    const PhysicsSnapshotComponent& snapshot = entity->physicsSnapshot();
    // The crate must have moved in this step, or the next check could not tell the previous pose
    // from the current one.
    ASSERT_NE(snapshot.previous.position, snapshot.current.position);
    EXPECT_EQ(crate.transform().position(), snapshot.previous.position);
    EXPECT_EQ(entity->position().value, snapshot.current.position) << "the component keeps the true state";
}

// A frame of 0.025 runs one step of 0.02 and leaves 0.005, which is 0.25 of a step, so the
// transform sits a quarter of the way from the previous to the current snapshot.
TEST(PhysicsStep, BetweenStepsTheShownPoseIsTheElapsedFractionOfTheWay) {
    struct Case {
        float frame;
        float interpolation;
    };
    // Fixed step 0.02: each frame leaves this much of a step in the accumulator.
    const Case cases[] = {{0.025f, 0.25f}, {0.03f, 0.5f}, {0.035f, 0.75f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        PhysicsLoop loop;
        engine::GameObject& crate = Crate(loop, {0.0f, 10.0f, 0.0f});
        loop.Frames(3);
        loop.Frame(c.frame);
        ASSERT_NEAR(loop.frameTimer.Interpolation(), c.interpolation, 1e-4f);
        const PhysicsSnapshotComponent& snapshot = loop.EntityOf(crate)->physicsSnapshot();
        const glm::vec3 expected = snapshot.previous.position +
                                   (snapshot.current.position - snapshot.previous.position) * c.interpolation;
        EXPECT_NEAR(crate.transform().position().y, expected.y, 1e-4f);
        // The crate is falling, so the current height is the lower bound and the previous height
        // the upper one. Both bounds are strict, which rules out a transform that simply snaps to
        // either snapshot.
        EXPECT_LT(crate.transform().position().y, snapshot.previous.position.y);
        EXPECT_GT(crate.transform().position().y, snapshot.current.position.y);
    }
}

// Position and rotation are handled separately: the position is interpolated in all three cases,
// but the rotation is written only if the two snapshots differ. NaN never equals itself, so an
// ordinary float comparison would take the second case for a change and write NaN into the
// transform.
TEST(PhysicsStep, AnUnchangedRotationIsNotWritten) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        glm::quat previous;
        glm::quat current;
        bool written;
    };
    const glm::quat turned = glm::angleAxis(0.4f, glm::vec3(0.0f, 1.0f, 0.0f));
    const Case cases[] = {
        {"equal", turned, turned, false},
        {"NaN in the same component of both", glm::quat(1.0f, nan, 0.0f, 0.0f),
         glm::quat(1.0f, nan, 0.0f, 0.0f), false},
        {"different", glm::quat(1.0f, 0.0f, 0.0f, 0.0f), turned, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsLoop loop;
        engine::GameObject& object = loop.runtime.CreateGameObject("Marker");
        // This rotation matches neither snapshot, so any write to the transform's rotation shows
        // up as a lost marker.
        const glm::quat marker = glm::angleAxis(2.0f, glm::vec3(1.0f, 0.0f, 0.0f));
        object.transform().SetRotation(marker);
        GameEntity* entity = loop.contexts.game().CreateEntity();
        entity->AddTransform(engine::Ref<engine::Transform>(object, &object.transform()));
        entity->isInterpolated(true);
        // The current snapshot is the first argument and the previous one the second. Heights 2
        // and 1 meet at 1.5 halfway, and the turn of 0.4 from no rotation gives 0.2.
        entity->AddPhysicsSnapshot(PhysicsSnapshot{0.0f, {0.0f, 2.0f, 0.0f}, c.current},
                                   PhysicsSnapshot{0.0f, {0.0f, 1.0f, 0.0f}, c.previous});
        RigidbodyInterpolationSystem system(loop.contexts);
        system.Init(loop.frameTimer);
        loop.frameTimer.Update(0.01f); // half a step in the accumulator
        system.Execute();

        EXPECT_NEAR(object.transform().position().y, 1.5f, 1e-5f);
        const glm::quat shown = object.transform().rotation();
        if (c.written)
            EXPECT_NEAR(glm::angle(shown), 0.2f, 1e-4f);
        else
            EXPECT_NEAR(glm::dot(shown, marker), 1.0f, 1e-6f) << "the marker rotation is kept";
    }
}

TEST(PhysicsStep, APositionWrittenBeforeThePhysicsIsWhereTheBodyStepsFrom) {
    PhysicsLoop loop;
    engine::GameObject& crate = Crate(loop, {0.0f, 10.0f, 0.0f});
    loop.Frames(2);
    GameEntity* entity = loop.EntityOf(crate);
    // The hook writes after the frame has begun but ahead of the physics, as a gameplay system
    // would. The body has to take over the component's value before stepping, or the step would
    // carry on from the old place near x 0 and overwrite it.
    loop.beforePhysics = [&] { entity->position().value = {7.0f, 3.0f, 0.0f}; };
    loop.Frame();
    loop.beforePhysics = nullptr;

    auto* body = crate.GetComponent<engine::RigidBody>();
    EXPECT_FLOAT_EQ(entity->position().value.x, 7.0f);
    EXPECT_LT(entity->position().value.y, 3.0f) << "the step moved it on from there";
    // After so few frames the crate falls far less than 0.1 in one step, so a height above 2.9
    // means one step from 3 and not a continued fall from elsewhere.
    EXPECT_GT(entity->position().value.y, 2.9f);
    EXPECT_EQ(entity->position().value, body->position());
    EXPECT_EQ(entity->velocity().value, body->velocity());
}

// The drum is bridged with no component steps, so its entity starts without a pose. Adding the
// RigidBody component by hand is what makes the next step supply position, rotation, velocities
// and snapshot.
TEST(PhysicsStep, ABodyGivenMidGameGetsItsComponentsStampedAtTheNextStepBeforeTheWorldAdvances) {
    PhysicsLoop loop;
    engine::GameObject& drum = loop.Bridged("Drum", {0.0f, 5.0f, 0.0f}, {});
    loop.Frames(3);
    GameEntity* entity = loop.EntityOf(drum);
    ASSERT_NE(entity, nullptr);
    EXPECT_FALSE(entity->hasPosition());

    auto& body = drum.AddComponent<engine::RigidBody>();
    drum.AddComponent<engine::SphereCollider>();
    entity->AddRigidBody(engine::Ref<engine::RigidBody>(&body));
    loop.Frame();

    ASSERT_TRUE(entity->hasPosition() && entity->hasRotation() && entity->hasVelocity() &&
                entity->hasAngularVelocity() && entity->hasPhysicsSnapshot());
    const float stepTime = loop.frameTimer.SimulationTime();
    const PhysicsSnapshotComponent& snapshot = entity->physicsSnapshot();
    // Both snapshots carry the time of the same step, since the previous one is stamped just
    // before the world advances and the current one after it. Only the positions tell them apart.
    EXPECT_EQ(snapshot.previous.time, stepTime);
    EXPECT_EQ(snapshot.previous.position, glm::vec3(0.0f, 5.0f, 0.0f)) << "taken before the world advanced";
    EXPECT_EQ(snapshot.current.time, stepTime);
    EXPECT_LT(snapshot.current.position.y, 5.0f);
}

TEST(PhysicsStep, AtTimeScaleZeroNothingMovesOrTouchesAndStepsStillRun) {
    PhysicsLoop loop;
    engine::GameObject& crate = Crate(loop, {0.0f, 10.0f, 0.0f});
    engine::GameObject& ship = loop.Ship({0.0f, 0.0f, -5.0f});
    loop.Gate("Gate", 0.0f);
    loop.Frames(3);
    loop.EntityOf(ship)->isShip(true);

    loop.frameTimer.TimeScale(0.0f);
    // The last ordinary frame left the transform showing the previous pose. One step of length 0
    // brings the previous snapshot level with the current one, so the resting place is read after
    // it.
    loop.Frame();
    const glm::vec3 resting = crate.transform().position();
    const int stepsBefore = loop.frameTimer.SimulationStepCount();
    // This puts the ship from z -5 onto the gate at z 0 while the world stands, so an overlap
    // exists that must stay unreported until time runs again.
    ship.transform().SetPosition({0.0f, 0.0f, 0.0f});
    loop.Frames(5);

    EXPECT_EQ(loop.frameTimer.SimulationStepCount(), stepsBefore + 5);
    EXPECT_EQ(crate.transform().position(), resting);
    EXPECT_EQ(crate.GetComponent<engine::RigidBody>()->position(), resting);
    const PhysicsSnapshotComponent& snapshot = loop.EntityOf(crate)->physicsSnapshot();
    EXPECT_EQ(snapshot.previous.position, snapshot.current.position);
    EXPECT_TRUE(loop.seen.empty()) << "no contact while the world stands";
    // Five units covered in zero seconds must not be divided out: infinity or NaN would fail this
    // comparison.
    EXPECT_EQ(loop.EntityOf(ship)->velocity().value, glm::vec3(0.0f)) << "moved in a step of length 0";

    loop.frameTimer.TimeScale(1.0f);
    loop.Frame();
    EXPECT_FALSE(loop.seen.empty()) << "the overlap is found once the world steps again";
}

TEST(PhysicsStep, AKinematicEntityTakesItsPoseAndVelocityFromItsTransform) {
    PhysicsLoop loop;
    engine::GameObject& ship = loop.Ship({0.0f, 0.0f, 0.0f});
    loop.Frames(2);
    GameEntity* entity = loop.EntityOf(ship);
    for (int i = 0; i < 3; ++i) {
        ship.transform().Translate({0.0f, 0.0f, 0.1f}, engine::Space::World);
        loop.Frame();
    }
    EXPECT_NEAR(entity->position().value.z, 0.3f, 1e-6f);
    EXPECT_NEAR(entity->velocity().value.z, 0.1f / 0.02f, 1e-3f);
    EXPECT_EQ(entity->physicsSnapshot().current.position, entity->position().value);
    EXPECT_NEAR(ship.GetComponent<engine::RigidBody>()->position().z, 0.3f, 1e-6f) << "the body went with it";
}

// The two flags conflict, as a kinematic entity takes its pose from the transform that
// interpolation would write. Five frames with the conflict must give one warning in total, not one
// per step.
TEST(PhysicsStep, AKinematicEntityThatIsAlsoInterpolatedIsNamedOnceInTheLog) {
    PhysicsLoop loop;
    engine::GameObject& ship = loop.Ship({0.0f, 0.0f, 0.0f});
    loop.Frames(2);
    loop.EntityOf(ship)->isInterpolated(true);
    loop.Frames(5);
    EXPECT_EQ(loop.logSink->Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(loop.logSink->ContainsFrom(NotSimulatedBodySyncSystem::kLogSource, "\"Ship\""));
}

TEST(PhysicsStep, AnObjectWithoutAnActiveColliderGetsNoColliderAndIsNamed) {
    PhysicsLoop loop;
    engine::GameObject& post = loop.Bridged("Post", {0.0f, 0.0f, 0.0f}, {"AddColliderComponent"});
    // The only collider sits on an inactive child, so this covers a collider that is present but
    // does not count.
    engine::GameObject& child = loop.runtime.CreateGameObject("Hidden");
    child.transform().SetParent(&post.transform(), false);
    child.AddComponent<engine::SphereCollider>();
    child.SetActive(false);
    loop.Frames(2);
    ASSERT_NE(loop.EntityOf(post), nullptr);
    EXPECT_FALSE(loop.EntityOf(post)->hasCollider());
    EXPECT_TRUE(loop.logSink->ContainsFrom("AddColliderComponent", "\"Post\" has no active collider"));
}

// The transform is at (1, 2, 3) but the entity already has position 9, and that existing value is
// kept and goes into the snapshot. The missing rotation comes from the transform, velocity starts
// at zero, and the time 4 is the last argument.
TEST(PhysicsComponentsUtils, OnlyWhatIsMissingIsAddedAndTheSnapshotTakesTheEntitysPose) {
    Contexts contexts;
    engine::Runtime runtime;
    engine::GameObject& object = runtime.CreateGameObject("Mark");
    object.transform().SetPosition({1.0f, 2.0f, 3.0f});
    GameEntity* entity = contexts.game().CreateEntity();
    entity->AddPosition({9.0f, 9.0f, 9.0f});
    PhysicsComponentsUtils::AddPhysicsComponents(*entity, object.transform(), 4.0f);

    EXPECT_EQ(entity->position().value, glm::vec3(9.0f)) << "kept";
    EXPECT_EQ(entity->rotation().value, object.transform().rotation());
    EXPECT_EQ(entity->velocity().value, glm::vec3(0.0f));
    EXPECT_EQ(entity->physicsSnapshot().current,
              (PhysicsSnapshot{4.0f, glm::vec3(9.0f), entity->rotation().value}));
    EXPECT_EQ(entity->physicsSnapshot().previous, entity->physicsSnapshot().current);
}

} // namespace
} // namespace Ostrel::Testing
