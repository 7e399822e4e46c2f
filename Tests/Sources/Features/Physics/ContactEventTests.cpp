/*
 * Checks the path of a physics contact from collider to entity event to the systems that consume
 * it, and the volumes that act on what is inside them. Most tests move objects by hand and step a
 * small frame loop, whose recorders note the list, frame and step in which an event was seen.
 * Fixed steps last 0.02 s, so the frame length decides how many steps a frame holds and how long
 * an event lives. Other tests call detectors or the update service directly to isolate one rule.
 */
#include "Engine/Physics/Collision.h"
#include "Sources/Features/Physics/Systems/Abstract/CollisionReactiveSystem.h"
#include "Sources/Features/Physics/Views/EntitiesInsideTriggerDetector.h"
#include "Sources/Features/Physics/Views/EntitiesPushOutBehaviour.h"
#include "Sources/Features/Physics/Views/ForceField.h"
#include "Tests/Sources/Features/Physics/PhysicsLoop.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <algorithm>

namespace Ostrel::Testing {
namespace {

// The list name tells where in the loop the event was seen: "before" runs ahead of physics in a
// fixed step, "fixed" after it, and "variable" in the frame's variable list.
int Count(const std::vector<SeenEvent>& seen, const std::string& list, CollisionEventType type) {
    return static_cast<int>(std::count_if(seen.begin(), seen.end(), [&](const SeenEvent& event) {
        return event.list == list && event.type == type;
    }));
}

// A ship that the test sails through a gate at z = 0.
class ShipPassTest : public ::testing::Test {
protected:
    // The gate slab is 0.5 thick, so it reaches 0.25 either side of z = 0 and the ship starts well
    // clear of it at z = -3.
    ShipPassTest() {
        loop_.Gate("Gate", 0.0f);
        ship_ = &loop_.Ship({0.0f, 0.0f, -3.0f});
        loop_.Frames(2);
        loop_.EntityOf(*ship_)->isShip(true);
    }

    // Moves the ship by dz before each of `frames` frames of length dt.
    void Sail(float dz, int frames, float dt = 0.02f) {
        for (int i = 0; i < frames; ++i) {
            // The move comes once per frame, not once per fixed step. With dt = 0.04 the ship
            // covers the whole dz before the first of the two steps.
            ship_->transform().Translate({0.0f, 0.0f, dz}, engine::Space::World);
            loop_.Frame(dt);
        }
    }

    PhysicsLoop loop_;
    engine::GameObject* ship_ = nullptr;
};

TEST_F(ShipPassTest, OnePassMakesOneEnterAndOneExitEachTakenOnceByEveryConsumer) {
    // 60 moves of 0.1 carry the ship from z = -3 to z = 3, in at one side of the gate and out at
    // the other.
    Sail(0.1f, 60);
    EXPECT_EQ(Count(loop_.seen, "fixed", CollisionEventType::Enter), 1);
    EXPECT_EQ(Count(loop_.seen, "fixed", CollisionEventType::Exit), 1);
    EXPECT_EQ(Count(loop_.seen, "variable", CollisionEventType::Enter), 1);
    EXPECT_EQ(Count(loop_.seen, "before", CollisionEventType::Enter), 1)
        << "the step after, before its cleanup";
    EXPECT_EQ(loop_.LiveTriggerEvents(), 0);
}

TEST_F(ShipPassTest, AnEventLivesUntilThePhysicsOfTheFirstStepOfALaterFrame) {
    // Frames of two fixed steps: the ship reaches the gate in the first of them.
    Sail(2.6f, 1, 0.04f);
    ASSERT_EQ(Count(loop_.seen, "fixed", CollisionEventType::Enter), 1);
    // The first record comes from the "fixed" list: "before" runs ahead of the physics that makes
    // the event, so it cannot see it until the second step.
    const SeenEvent made = loop_.seen.front();
    EXPECT_EQ(made.step, loop_.frameTimer.SimulationStepCount() - 1) << "made in the first of the two steps";
    // The second step of the frame kept it, so the variable list saw it in the same frame.
    const auto variable = std::find_if(loop_.seen.begin(), loop_.seen.end(),
                                       [](const SeenEvent& event) { return event.list == "variable"; });
    // Stops here if nothing was found, since the lines below dereference the iterator.
    ASSERT_NE(variable, loop_.seen.end());
    EXPECT_EQ(variable->frame, made.frame);
    EXPECT_EQ(variable->inputEntity, made.inputEntity);
    EXPECT_EQ(Count(loop_.seen, "before", CollisionEventType::Enter), 1)
        << "the second step, before its physics";
    EXPECT_EQ(loop_.LiveTriggerEvents(), 1);

    // A frame without a fixed step keeps it too; the next fixed step ends it.
    loop_.Frame(0.001f);
    EXPECT_EQ(loop_.LiveTriggerEvents(), 1);
    loop_.Frame(0.04f);
    EXPECT_EQ(loop_.LiveTriggerEvents(), 0);
    // The three records are one each from "fixed", "before" and "variable". The ship stays in the
    // gate, so no exit adds a fourth.
    EXPECT_EQ(loop_.seen.size(), 3u) << "nobody took it twice";
}

TEST_F(ShipPassTest, StayEventsOnlyWithDetectStayEvents) {
    // One move of 3 puts the ship at z = 0, inside the gate, where it rests for the following
    // frames.
    Sail(3.0f, 1);
    loop_.Frames(5);
    int stays = 0;
    for (InputEntity* event : loop_.contexts.input().GetEntities())
        stays += event->hasTrigger() && event->trigger().eventType == CollisionEventType::Stay ? 1 : 0;
    EXPECT_EQ(stays, 0);

    ship_->GetComponent<CollisionEventsDetector>()->detectStayEvents = true;
    // This frame holds two fixed steps, and an event outlives the frame that made it, so the stays
    // of both steps can still be counted afterwards.
    loop_.Frame(0.04f);
    stays = 0;
    for (InputEntity* event : loop_.contexts.input().GetEntities())
        stays += event->hasTrigger() && event->trigger().eventType == CollisionEventType::Stay ? 1 : 0;
    EXPECT_EQ(stays, 2) << "one per fixed step of the frame";
}

TEST_F(ShipPassTest, ConsumersTakeOnlyEventsWhoseEntitiesAreStillTheOnesNamed) {
    // The pointer is taken before the pass because the callback needs it to destroy the gate's
    // entity and to compare it with the reused one.
    GameEntity* gate = loop_.EntityOf(*loop_.runtime.Find("Gate"));
    // The gate's entity is destroyed and its slot reused before anyone ran.
    loop_.afterPhysics = [&] {
        // The callback runs after every fixed step, so it must wait until the enter event exists.
        if (loop_.LiveTriggerEvents() == 0 || !gate->isEnabled())
            return;
        gate->Destroy();
        // The new entity has the same address as the old one, so a pointer comparison alone could
        // not tell them apart.
        GameEntity* reused = loop_.contexts.game().CreateEntity();
        EXPECT_EQ(reused, gate) << "pooled entities come back";
    };
    // The consumers after the callback (the variable list, the next step's "before") must turn the event
    // down.
    Sail(3.0f, 1);
    // Further frames without movement give the next step's "before" recorder its chance to take
    // the stale event.
    Sail(0.0f, 3);
    EXPECT_EQ(Count(loop_.seen, "variable", CollisionEventType::Enter), 0);
    EXPECT_EQ(Count(loop_.seen, "before", CollisionEventType::Enter), 0);
    EXPECT_EQ(Count(loop_.seen, "fixed", CollisionEventType::Enter), 1) << "it ran before the entity went";
}

TEST_F(ShipPassTest, ADetectorWithoutItsEntityMakesNoEvents) {
    // Only the entity goes; the ship object, its collider and its detector stay and still move
    // into the gate.
    ship_->GetComponent<SceneObjectEntity>()->OnDestroy(); // the bridge ends the entity
    Sail(3.0f, 1);
    EXPECT_EQ(loop_.LiveTriggerEvents(), 0);
}

// A zone that keeps the entities inside it, and a crate.
class InsideSetTest : public ::testing::Test {
protected:
    InsideSetTest() {
        zone_ = &loop_.Gate("Zone", 0.0f);
        detector_ = &zone_->AddComponent<EntitiesInsideTriggerDetector>();
        ship_ = &loop_.Ship({0.0f, 0.0f, -3.0f});
        loop_.Frames(2);
    }
    int ShipId() { return loop_.EntityOf(*ship_)->entityId().value; }
    // Looks the set up through the zone's current entity on each call, so after the entity is made
    // anew it returns the new set.
    const std::unordered_set<int>& Inside() { return *loop_.EntityOf(*zone_)->entitiesInsideTrigger().value; }

    PhysicsLoop loop_;
    engine::GameObject* zone_ = nullptr;
    engine::GameObject* ship_ = nullptr;
    EntitiesInsideTriggerDetector* detector_ = nullptr;
};

TEST_F(InsideSetTest, EnterAddsExitRemovesAndNoEventIsMade) {
    ASSERT_NE(detector_->collectedEntities(), nullptr);
    // The entity's component and the detector must refer to the same set, or systems reading the
    // component would miss what the detector adds.
    EXPECT_EQ(loop_.EntityOf(*zone_)->entitiesInsideTrigger().value, detector_->collectedEntities());
    ship_->transform().SetPosition({0.0f, 0.0f, 0.0f});
    loop_.Frame();
    EXPECT_EQ(Inside(), std::unordered_set<int>{ShipId()});
    // Another enter for the same entity keeps one id; an exit for an id not in the set changes nothing.
    auto& shipCollider = *ship_->GetComponent<engine::BoxCollider>();
    // A direct call returns null because this detector records the id in its set instead of
    // creating an event entity.
    EXPECT_EQ(detector_->CreateTriggerEvent(shipCollider, CollisionEventType::Enter), nullptr);
    EXPECT_EQ(Inside().size(), 1u);

    ship_->transform().SetPosition({0.0f, 0.0f, 5.0f});
    loop_.Frame();
    EXPECT_TRUE(Inside().empty());
    detector_->CreateTriggerEvent(shipCollider, CollisionEventType::Exit);
    EXPECT_TRUE(Inside().empty());
    // Events may exist with the ship as detector, since it has its own; only those naming the zone
    // as detector are ruled out.
    for (InputEntity* event : loop_.contexts.input().GetEntities()) {
        if (event->hasTrigger()) {
            EXPECT_NE(event->trigger().detectorEntity, loop_.EntityOf(*zone_))
                << "the zone makes no trigger events";
        }
    }
}

TEST_F(InsideSetTest, AColliderDisabledInsideStaysInTheSet) {
    ship_->transform().SetPosition({0.0f, 0.0f, 0.0f});
    loop_.Frame();
    // Disabling the collider brings no exit, so the id stays even after the ship has moved to z =
    // 5. Code that reads the set cannot take an id in it as proof of a current overlap.
    ship_->GetComponent<engine::BoxCollider>()->SetEnabled(false);
    ship_->transform().SetPosition({0.0f, 0.0f, 5.0f});
    loop_.Frames(2);
    EXPECT_EQ(Inside(), std::unordered_set<int>{ShipId()}) << "no exit came";
}

TEST_F(InsideSetTest, ANewEntityOfTheZoneStartsANewSet) {
    // The ship never enters the zone in this test, so the old set is empty too. The comparison
    // with first is what shows that the set is new.
    const auto first = detector_->collectedEntities();
    auto& bridge = *zone_->GetComponent<SceneObjectEntity>();
    bridge.OnDestroy();
    bridge.CreateEntityImmediate();
    EXPECT_NE(detector_->collectedEntities(), first);
    EXPECT_TRUE(Inside().empty());
}

TEST_F(InsideSetTest, PushOutAddsTwiceStepTimesForceAwayFromTheCentreWhileItsEntityExists) {
    auto& push = zone_->AddComponent<EntitiesPushOutBehaviour>();
    push.force = 5.0f;
    push.Init(loop_.contexts, loop_.updateService, loop_.frameTimer);
    // The volume now stands registered twice with the update service, so one step update pushes
    // twice.
    push.OnEntityCreated(loop_.contexts, *zone_->GetComponent<SceneObjectEntity>());
    GameEntity* pushed = loop_.contexts.game().CreateEntity(); // given an id on creation
    pushed->AddPosition({3.0f, 4.0f, 0.0f});
    pushed->AddVelocity(glm::vec3(0.0f));
    GameEntity* centred = loop_.contexts.game().CreateEntity();
    centred->AddPosition({0.0f, 0.0f, 0.0f});
    centred->AddVelocity(glm::vec3(0.0f));
    // Ids go into the set by hand, so neither entity needs a collider or a contact.
    detector_->collectedEntities()->insert(pushed->entityId().value);
    detector_->collectedEntities()->insert(centred->entityId().value);

    const float step = loop_.frameTimer.SimulationStep();
    loop_.updateService.InvokeSimulationStepUpdate(step);
    // The position (3, 4, 0) has length 5, which gives the direction (0.6, 0.8, 0). With a step of
    // 0.02 and a force of 5, the two pushes add 0.12 along x and 0.16 along y.
    const glm::vec3 along{0.6f, 0.8f, 0.0f};
    EXPECT_NEAR(pushed->velocity().value.x, 2.0f * step * 5.0f * along.x, 1e-6f);
    EXPECT_NEAR(pushed->velocity().value.y, 2.0f * step * 5.0f * along.y, 1e-6f);
    // The entity at the centre has a zero offset, which cannot be normalized, so its velocity must
    // stay untouched.
    EXPECT_EQ(centred->velocity().value, glm::vec3(0.0f)) << "no direction at the centre";

    push.OnEntityDestroyed(loop_.contexts, *zone_->GetComponent<SceneObjectEntity>());
    // Pushes add to the velocity, so it is cleared before each new measurement. The single push
    // left then gives 0.06 along x.
    pushed->velocity().value = glm::vec3(0.0f);
    loop_.updateService.InvokeSimulationStepUpdate(step);
    EXPECT_NEAR(pushed->velocity().value.x, step * 5.0f * along.x, 1e-6f) << "one registration left";

    loop_.runtime.DestroyImmediate(push);
    pushed->velocity().value = glm::vec3(0.0f);
    loop_.updateService.InvokeSimulationStepUpdate(step);
    EXPECT_EQ(pushed->velocity().value, glm::vec3(0.0f)) << "a destroyed volume is not called";
}

// Takes solid enter events of detectors that have a body.
class RecordingCollisionSystem final : public CollisionReactiveSystem {
public:
    // The using declaration below keeps the base's Execute without arguments callable, which the
    // override further down would otherwise hide.
    explicit RecordingCollisionSystem(Contexts& contexts)
        : CollisionReactiveSystem(contexts, CollisionEventType::Enter) {}
    using CollisionReactiveSystem::Execute;

    // Shared ownership keeps a contact record readable after its event entity is gone.
    std::vector<std::shared_ptr<engine::Collision>> records;
    std::vector<GameEntity*> colliders;

protected:
    bool FilterDetectorEntity(GameEntity& entity) override { return entity.hasRigidBody(); }
    bool FilterColliderEntity(GameEntity& /*entity*/) override { return true; }
    void Execute(InputEntity& event, GameEntity& /*detector*/, GameEntity& collider) override {
        records.push_back(event.collision().collisionData);
        colliders.push_back(&collider);
    }
};

TEST(CollisionEventsTest, ASolidContactReachesCollisionConsumersWithItsContactRecord) {
    PhysicsLoop loop;
    // The floor box is 1 high and centred at y = -0.5, so its top lies at y = 0.
    engine::GameObject& floor = loop.Bridged("Floor", {0.0f, -0.5f, 0.0f}, {});
    floor.AddComponent<engine::BoxCollider>().size = {10.0f, 1.0f, 10.0f};
    engine::GameObject& crate = loop.Bridged("Crate", {0.0f, 1.0f, 0.0f}, {"AddRigidBodyComponent"});
    crate.AddComponent<engine::RigidBody>();
    crate.AddComponent<engine::BoxCollider>();
    crate.AddComponent<CollisionEventsDetector>();
    auto consumer = ecs::MakeReactiveSystem<RecordingCollisionSystem>(loop.contexts);
    // Runs the consumer at the end of every fixed step, after the physics that makes the events.
    loop.afterPhysics = [&] { consumer->Execute(); };
    // 40 frames of 0.02 s make 0.8 s, well beyond the landing.
    loop.Frames(40); // it lands after about 0.3 s

    ASSERT_FALSE(consumer->records.empty());
    EXPECT_EQ(consumer->colliders.front(), loop.EntityOf(floor));
    const engine::Collision& landing = *consumer->records.front();
    EXPECT_EQ(landing.collider.Get(), floor.GetComponent<engine::BoxCollider>());
    ASSERT_FALSE(landing.contacts.empty());
    // The normal points up, out of the floor and towards the crate that owns the detector.
    EXPECT_NEAR(landing.contacts.front().normal.y, 1.0f, 1e-3f);
    // The callback refers to consumer, which is destroyed before loop, so it must not stay behind.
    loop.afterPhysics = nullptr;
}

TEST(ForceFieldTest, BodiesInsideArePushedAlongItsOwnOrTheWorldsZ) {
    struct Case {
        bool relativeToSelf;
        glm::vec3 direction;
    };
    // The field is turned a quarter about y: its own z is the world's x.
    const Case cases[] = {{true, {1.0f, 0.0f, 0.0f}}, {false, {0.0f, 0.0f, 1.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relativeToSelf);
        PhysicsLoop loop;
        // Field and puck are plain objects without an entity bridge: the force field works on
        // bodies directly.
        engine::GameObject& field = loop.runtime.CreateGameObject("Field");
        field.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
        auto& volume = field.AddComponent<engine::BoxCollider>();
        volume.isTrigger = true;
        volume.size = glm::vec3(20.0f);
        field.AddComponent<ForceField>().relativeToSelf = c.relativeToSelf;
        engine::GameObject& puck = loop.runtime.CreateGameObject("Puck");
        puck.AddComponent<engine::SphereCollider>();
        auto& body = puck.AddComponent<engine::RigidBody>();
        // Without gravity the field's push is the only thing that sets the velocity.
        body.useGravity = false;
        loop.Frames(11); // an enter, then ten stays

        // 5 N on 1 kg, applied over each step after a stay report: 9 or 10 steps of 0.02 s.
        const glm::vec3 velocity = body.velocity();
        // Each push adds 5 * 0.02 = 0.1, so the accepted range of 0.95 plus or minus 0.06 covers
        // nine pushes (0.9) and ten (1.0), but not eight or eleven.
        EXPECT_NEAR(glm::length(velocity), 5.0f * 0.02f * 9.5f, 5.0f * 0.02f * 0.6f);
        EXPECT_NEAR(glm::dot(glm::normalize(velocity), c.direction), 1.0f, 1e-4f);
    }
}

} // namespace
} // namespace Ostrel::Testing
