/*
 * Checks ray queries against a fixed row of targets: which one is hit, what the hit carries and
 * when moved objects are seen. Rays start at the origin and point along +z, so the distance to a
 * hit equals the z of its point. The fixture steps once, so that every target is in place before
 * the first query.
 */
#include "Tests/Engine/Physics/PhysicsTestWorld.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// Three targets along +z: a trigger at 2, a box on layer 8 at 5, a sphere on
// layer 9 (with a body) at 9.
class RaycastTest : public ::testing::Test {
protected:
    RaycastTest() {
        GameObject& zone = t.Object("Zone", {0.0f, 0.0f, 2.0f});
        // The near faces are at 2 - 0.1 = 1.9 for the zone, 5 - 0.5 = 4.5 for the wall and 9 - 1 =
        // 8 for the buoy.
        t.Box(zone, {2.0f, 2.0f, 0.2f}, true);
        GameObject& wall = t.Object("Wall", {0.0f, 0.0f, 5.0f});
        wall.SetLayer(8);
        t.Box(wall, {2.0f, 2.0f, 1.0f});
        GameObject& buoy = t.Object("Buoy", {0.0f, 0.0f, 9.0f});
        buoy.SetLayer(9);
        t.Sphere(buoy, 1.0f);
        body = &t.Body(buoy, true);
        t.Steps(1);
    }

    std::optional<RaycastHit> Cast(std::uint32_t mask, QueryTriggers triggers = QueryTriggers::Ignore,
                                   float maxDistance = PhysicsWorld::kInfinity) {
        // The direction has length 2 on purpose: distances must come back in world units, not in
        // multiples of the direction.
        return t.world.Raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f}, maxDistance, mask, triggers);
    }

    PhysicsTestWorld t;
    RigidBody* body = nullptr;
};

TEST_F(RaycastTest, TheNearestHitOfTheLayersAsked) {
    struct Case {
        const char* name;
        std::uint32_t mask;
        QueryTriggers triggers;
        const char* expected;
        float distance;
    };
    // The zone is nearest but shows up only when triggers are asked for. The empty layer is
    // queried with triggers included, so nothing but the mask can rule the targets out.
    const Case cases[] = {
        {"everything", LayerMask::kEverything, QueryTriggers::Ignore, "Wall", 4.5f},
        {"triggers too", LayerMask::kEverything, QueryTriggers::Collide, "Zone", 1.9f},
        {"layer 9 only", 1u << 9, QueryTriggers::Ignore, "Buoy", 8.0f},
        {"layer 8 and 9", (1u << 8) | (1u << 9), QueryTriggers::Ignore, "Wall", 4.5f},
        {"an empty layer", 1u << 3, QueryTriggers::Collide, nullptr, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hit = Cast(c.mask, c.triggers);
        if (c.expected == nullptr) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider->gameObject().name(), c.expected);
        // A hit's transform is that of the collider's own object.
        EXPECT_EQ(hit->transform.Get(), &hit->collider->transform());
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit->point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f) << "facing back along the ray";
    }
}

TEST_F(RaycastTest, TheBodyAndTheReach) {
    const auto buoy = Cast(1u << 9);
    ASSERT_TRUE(buoy.has_value());
    EXPECT_EQ(buoy->rigidBody.Get(), body);
    // The reach is tried just short of and just beyond the buoy's surface at 8. A reach of zero or
    // a direction of zero length gives no hit.
    EXPECT_FALSE(Cast(1u << 9, QueryTriggers::Ignore, 7.9f).has_value());
    EXPECT_TRUE(Cast(1u << 9, QueryTriggers::Ignore, 8.1f).has_value());
    EXPECT_FALSE(t.world.Raycast({0.0f, 0.0f, 0.0f}, glm::vec3(0.0f)).has_value()) << "no direction";
    EXPECT_FALSE(Cast(LayerMask::kEverything, QueryTriggers::Ignore, 0.0f).has_value());
}

TEST_F(RaycastTest, QueriesSeeMovesOnceSynced) {
    GameObject& wall = *t.runtime.Find("Wall");
    wall.transform().SetPosition({0.0f, 0.0f, 3.0f});
    // Setting a transform does not touch the physics world, so the ray still meets the old face at
    // 4.5.
    EXPECT_NEAR(Cast(1u << 8)->distance, 4.5f, 1e-3f) << "the last step's pose";
    t.world.SyncTransforms();
    // After the sync the wall's near face is at 3 - 0.5 = 2.5, with no step needed.
    EXPECT_NEAR(Cast(1u << 8)->distance, 2.5f, 1e-3f);
    wall.SetActive(false);
    // Deactivating removes the collider without a sync, and the ray goes on to the buoy, since
    // triggers are ignored by default.
    EXPECT_EQ(Cast(LayerMask::kEverything)->collider->gameObject().name(), "Buoy");
}

} // namespace
} // namespace engine::test
