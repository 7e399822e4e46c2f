/*
 * Checks which contact reports listeners get, in what order, and what happens when a handler
 * interferes. Most tests move a kinematic probe through a trigger gate, one transform change per
 * physics step, and then read the shared log. That log holds the entries of both sides in the
 * order they were delivered, so order can be checked as well as counts. The tests at the end build
 * their own scenes for pairs without a body, child colliders and solid contacts.
 */
#include "Tests/Engine/Physics/PhysicsTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine::test {
namespace {

using ::testing::Test;

int CountOf(const ReportLog& log, const std::string& entry) {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
}

// A kinematic probe that the test moves by its transform through a trigger
// gate standing at x = 0.
class TriggerPassTest : public Test {
protected:
    TriggerPassTest() {
        // The gate is made before the probe, and the order of the reports depends on that. It is
        // 0.5 thick, so its faces are at x = -0.25 and 0.25, and a probe of radius 0.5 overlaps it
        // while its centre is within 0.75 of zero.
        GameObject& gateObject = t.Object("Gate");
        gate = &t.Box(gateObject, {0.5f, 4.0f, 4.0f}, true);
        t.Listen(gateObject);
        probe = &t.Object("Probe", {-3.0f, 0.0f, 0.0f});
        t.Sphere(*probe, 0.5f);
        t.Body(*probe, true);
        t.Listen(*probe);
    }

    // Moves the probe by `dx` per step, `steps` times.
    void Move(float dx, int steps) {
        for (int i = 0; i < steps; ++i) {
            probe->transform().Translate({dx, 0.0f, 0.0f}, Space::World);
            t.world.Step(kStep);
        }
    }

    PhysicsTestWorld t;
    BoxCollider* gate = nullptr;
    GameObject* probe = nullptr;
};

TEST_F(TriggerPassTest, OnePassGivesOneEnterAndOneExitToBothSidesWithStaysBetween) {
    // 60 moves of 0.1 take the probe from x = -3 to 3, clear of the gate on both sides.
    Move(0.1f, 60);

    const ReportLog& log = *t.reports;
    EXPECT_EQ(CountOf(log, "Gate:trigger-enter:Probe"), 1);
    EXPECT_EQ(CountOf(log, "Probe:trigger-enter:Gate"), 1);
    EXPECT_EQ(CountOf(log, "Gate:trigger-exit:Probe"), 1);
    // The stay count is a range because rounding decides whether the steps at the very edge count
    // as overlap.
    EXPECT_EQ(CountOf(log, "Probe:trigger-exit:Gate"), 1);
    // The probe (radius 0.5) overlaps the gate (half width 0.25) over 1.5 units: about 14 steps.
    EXPECT_GE(CountOf(log, "Probe:trigger-stay:Gate"), 12);
    EXPECT_LE(CountOf(log, "Probe:trigger-stay:Gate"), 16);
    const auto enter = std::find(log.begin(), log.end(), "Probe:trigger-enter:Gate");
    const auto stay = std::find(log.begin(), log.end(), "Probe:trigger-stay:Gate");
    const auto exit = std::find(log.begin(), log.end(), "Probe:trigger-exit:Gate");
    EXPECT_LT(enter, stay);
    EXPECT_LT(stay, exit);
    EXPECT_EQ(t.world.touchingPairCount(), 0u);
}

TEST_F(TriggerPassTest, TheLowerIdSideHearsFirstInEveryReport) {
    // 30 moves end at x = 0, still inside, so the log holds only enters and stays, which come in
    // pairs with one entry for each side.
    Move(0.1f, 30);
    ASSERT_GE(t.reports->size(), 2u);
    // The gate's collider was made first, so its side always speaks first.
    for (std::size_t i = 0; i + 1 < t.reports->size(); i += 2) {
        EXPECT_EQ((*t.reports)[i].rfind("Gate:", 0), 0u) << (*t.reports)[i];
        EXPECT_EQ((*t.reports)[i + 1].rfind("Probe:", 0), 0u) << (*t.reports)[i + 1];
    }
}

TEST_F(TriggerPassTest, ANearMissIsNoTouch) {
    // Sphere surface 0.01 short of the gate's face: within the library's contact margin, yet apart.
    probe->transform().SetPosition({-0.76f, 0.0f, 0.0f});
    t.Steps(5);
    EXPECT_TRUE(t.reports->empty());
    // The surface is now at -0.24, past the gate's face at -0.25, so 0.01 of real overlap is
    // enough for an enter.
    probe->transform().SetPosition({-0.74f, 0.0f, 0.0f});
    t.Steps(1);
    EXPECT_EQ(CountOf(*t.reports, "Probe:trigger-enter:Gate"), 1);
}

TEST_F(TriggerPassTest, AFastProbeIsSweptThroughAThinGate) {
    // 4 units a step, from x = -3 to 1 and on to 5: it never overlaps the gate at a step's end.
    Move(4.0f, 2);
    // Both reports of a swept pass go to one side before the other side hears anything, unlike a
    // slow pass, where the sides take turns on each report.
    const ReportLog expected{"Gate:trigger-enter:Probe", "Gate:trigger-exit:Probe",
                             "Probe:trigger-enter:Gate", "Probe:trigger-exit:Gate"};
    EXPECT_EQ(*t.reports, expected);
}

TEST_F(TriggerPassTest, AMoveOfUnderHalfItsSizeIsNotSwept) {
    // A slow probe never skips a gate thicker than its steps, so no sweep is needed to find it.
    Move(0.45f, 14);
    EXPECT_EQ(CountOf(*t.reports, "Probe:trigger-enter:Gate"), 1);
    EXPECT_EQ(CountOf(*t.reports, "Probe:trigger-exit:Gate"), 1);
}

TEST_F(TriggerPassTest, AColliderDisabledOrDestroyedWhileTouchingGivesNoExit) {
    // 28 moves bring the probe to x = -0.2.
    Move(0.1f, 28); // inside the gate
    ASSERT_EQ(CountOf(*t.reports, "Probe:trigger-enter:Gate"), 1);
    // Disabling drops the pair silently. The probe then moves on to x = 1.8, and leaving the place
    // where the gate was must not give an exit either.
    gate->SetEnabled(false);
    Move(0.1f, 20);
    EXPECT_EQ(CountOf(*t.reports, "Probe:trigger-exit:Gate"), 0);

    // Enabled again under the probe's path: a new pass begins.
    probe->transform().SetPosition({0.0f, 0.0f, 0.0f});
    gate->SetEnabled(true);
    t.Steps(1);
    // The count is 2 because the log still holds the enter of the first pass.
    EXPECT_EQ(CountOf(*t.reports, "Probe:trigger-enter:Gate"), 2);
    // The fixture's `probe` must not be used after this, so the last steps go through Steps and
    // not Move.
    t.runtime.DestroyImmediate(*probe);
    t.Steps(2);
    EXPECT_EQ(CountOf(*t.reports, "Gate:trigger-exit:Probe"), 0);
}

TEST_F(TriggerPassTest, AHandlerDestroyingTheOtherObjectStopsItsReports) {
    auto* gateListener = gate->gameObject().GetComponent<RecordingListener>();
    // Destroy only marks the object until the engine's next frame, so Move can go on using the
    // probe while the physics world steps. Reports to and from it must stop at once all the same.
    gateListener->onReport = [&](Collider& other) { t.runtime.Destroy(other.gameObject()); };
    Move(0.1f, 30);

    // The gate heard the enter first; the probe, going away, heard nothing.
    EXPECT_EQ(*t.reports, ReportLog{"Gate:trigger-enter:Probe"});
    t.runtime.Step(0.0f); // the frame's destruction point
    EXPECT_EQ(t.runtime.Find("Probe"), nullptr);
    t.Steps(2);
    EXPECT_EQ(*t.reports, ReportLog{"Gate:trigger-enter:Probe"});
    EXPECT_EQ(t.logSink->Count(LogLevel::Error), 0);
}

TEST_F(TriggerPassTest, AHandlerThrowingIsLoggedAndTheOtherSideStillHears) {
    // The listener writes its entry before it calls this handler, so the gate's report is logged
    // even though the handler throws.
    gate->gameObject().GetComponent<RecordingListener>()->onReport = [](Collider&) {
        throw std::runtime_error("broken handler");
    };
    Move(0.1f, 28);
    EXPECT_EQ(CountOf(*t.reports, "Probe:trigger-enter:Gate"), 1);
    EXPECT_GT(t.logSink->Count(LogLevel::Error), 0);
}

TEST_F(TriggerPassTest, AStepFromInsideAReportIsRefused) {
    // A step that was let in here would start reporting again from within a report. The outer step
    // must carry on, with one enter and an error in the log.
    gate->gameObject().GetComponent<RecordingListener>()->onReport = [&](Collider&) { t.world.Step(kStep); };
    Move(0.1f, 26);
    EXPECT_EQ(CountOf(*t.reports, "Gate:trigger-enter:Probe"), 1);
    EXPECT_GT(t.logSink->Count(LogLevel::Error), 0);
}

// The two boxes overlap at the origin and both objects listen, so only the lack of a body keeps
// the log empty.
TEST(ContactReports, PairsWithoutABodyAreNeverReported) {
    PhysicsTestWorld t;
    GameObject& wall = t.Object("Wall");
    t.Box(wall, {2.0f, 2.0f, 2.0f});
    t.Listen(wall);
    GameObject& zone = t.Object("Zone");
    t.Box(zone, {1.0f, 1.0f, 1.0f}, true);
    t.Listen(zone);
    t.Steps(3);
    EXPECT_TRUE(t.reports->empty());
    EXPECT_EQ(t.world.touchingPairCount(), 0u);
}

TEST(ContactReports, ABodysListenersHearForTheCollidersOfItsChildren) {
    PhysicsTestWorld t;
    GameObject& zone = t.Object("Zone");
    t.Box(zone, {2.0f, 2.0f, 2.0f}, true);
    GameObject& hull = t.Object("Hull", {0.0f, 5.0f, 0.0f});
    t.Body(hull, true);
    t.Listen(hull);
    GameObject& keel = t.Object("Keel");
    keel.transform().SetParent(&hull.transform(), false);
    // The hull is at y = 5, so this offset puts the keel at the origin, inside the zone. The hull
    // itself has no collider.
    keel.transform().SetLocalPosition({0.0f, -5.0f, 0.0f});
    t.Sphere(keel, 0.5f);
    t.Listen(keel);
    t.Steps(1);

    // The collider's own object hears first, then the object that carries the body. Both are told
    // about the same other object.
    EXPECT_EQ(*t.reports, (ReportLog{"Keel:trigger-enter:Zone", "Hull:trigger-enter:Zone"}));
    EXPECT_EQ(keel.GetComponent<SphereCollider>()->attachedRigidbody(), hull.GetComponent<RigidBody>());
}

TEST(ContactReports, ASolidContactCarriesTheOtherSideAndNormalsPointingAway) {
    PhysicsTestWorld t;
    GameObject& floor = t.Object("Floor", {0.0f, -0.5f, 0.0f});
    t.Box(floor, {10.0f, 1.0f, 10.0f});
    RecordingListener& floorListener = t.Listen(floor);
    // The crate's bottom starts at 0.45 - 0.5 = -0.05, slightly inside the floor, so the very
    // first step reports the contact.
    GameObject& crate = t.Object("Crate", {0.0f, 0.45f, 0.0f});
    t.Box(crate, {1.0f, 1.0f, 1.0f});
    RigidBody& body = t.Body(crate, false);
    RecordingListener& crateListener = t.Listen(crate);
    t.Steps(1);

    ASSERT_EQ(CountOf(*t.reports, "Crate:collision-enter:Floor"), 1);
    ASSERT_EQ(CountOf(*t.reports, "Floor:collision-enter:Crate"), 1);
    const Collision& seenByCrate = crateListener.lastCollision;
    EXPECT_EQ(seenByCrate.collider.Get(), floor.GetComponent<BoxCollider>());
    // The floor has no body, so the crate's report carries none, while the floor's report names
    // the crate's.
    EXPECT_EQ(seenByCrate.rigidBody.Get(), nullptr);
    ASSERT_FALSE(seenByCrate.contacts.empty());
    for (const ContactPoint& contact : seenByCrate.contacts) {
        EXPECT_NEAR(contact.normal.y, 1.0f, 1e-3f) << "from the floor up towards the crate";
        EXPECT_LE(contact.separation, 0.0f);
    }
    EXPECT_EQ(floorListener.lastCollision.rigidBody.Get(), &body);
    ASSERT_FALSE(floorListener.lastCollision.contacts.empty());
    // The same contact with its normal turned round: it points from the crate down to the floor,
    // since each side gets normals that point towards itself.
    EXPECT_NEAR(floorListener.lastCollision.contacts.front().normal.y, -1.0f, 1e-3f);
}

} // namespace
} // namespace engine::test
