/*
 * Drives a ranged attack from request to landing, with real systems, a real projectile pool and a
 * hand-stepped clock. Placed builds the shooter and targets, Attack queues a request entity, and
 * Frame advances the timer, the launch system, the tweens, the area and poison systems and the
 * death system in that order. The systems share nothing but the contexts, the pool, the tweens and
 * the timer, so a test reads its outcome from entity health, the request's destroyed flag and the
 * pool and tween counts. Extra components such as an area or poison must be put on the request
 * before the next Frame, because that is when the launch system handles it.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/TrailRenderer.h"
#include "Engine/Tween/TweenManager.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/Combat/Systems/CombatSystems.h"
#include "Sources/Features/Combat/Systems/PerformAttackSystem.h"
#include "Sources/Features/ObjectPool/Services/GameplayObjectPoolService.h"
#include "Sources/Features/ObjectPool/Services/TemplateSpawnService.h"
#include "Tests/Sources/Features/Support/BridgeFixture.h"

#include <gtest/gtest.h>

namespace Ostrel {
namespace {

// Twenty frames make one second, so a test's frame count times 0.05 is its time on the clock: 30
// frames are 1.5 s, 120 are 6 s.
constexpr float kFrame = 0.05f;

// Shooter and targets as plain entities on objects; the projectile comes from the gameplay pool_.
class AttackFlightTest : public ::testing::Test, protected Testing::BridgeWorld {
protected:
    AttackFlightTest() {
        // The timer is started before perform_ and dot_ are handed a reference to it. The sink is
        // attached last, so logSink_ holds only what is logged once the set-up is done.
        timer_.Start();
        projectileTemplate_.SetActive(false);
        // Only this template gets a trail. bareTemplate_ stays without one, which is what the
        // warning test relies on.
        projectileTemplate_.AddComponent<engine::TrailRenderer>();
        bareTemplate_.SetActive(false);
        perform_->Init(pool_, tweens_, timer_, runtime.log(), nullptr);
        dot_.Init(timer_);
        runtime.log().AddSink(logSink_);
    }

    // With health left at 0 the entity gets no health components at all, as for the shooters. The
    // enemy flag adds an Enemy component with a null argument, enough to mark the entity for the
    // area tests.
    GameEntity& Placed(const char* name, glm::vec3 position, int health = 0, bool enemy = false) {
        engine::GameObject& object = runtime.CreateGameObject(name);
        object.transform().SetPosition(position);
        GameEntity* entity = contexts.game().CreateEntity();
        entity->AddTransform(engine::Ref<engine::Transform>(object, &object.transform()));
        if (health > 0) {
            entity->AddMaxHealth(health);
            entity->AddHealth(health);
        }
        if (enemy)
            entity->AddEnemy(nullptr);
        return *entity;
    }

    // The request names its source and target by id, not by pointer, so either entity may be
    // destroyed while the request is still waiting. A null projectile means the template with a
    // trail.
    GameEntity& Attack(GameEntity& source, GameEntity& target, int damage,
                       engine::GameObject* projectile = nullptr) {
        AttackData data;
        data.sourceID = source.entityId().value;
        data.targetID = target.entityId().value;
        data.damage = damage;
        data.projectileTemplate =
            engine::Ref<engine::GameObject>(projectile ? *projectile : projectileTemplate_);
        data.projectileSpeed = 10.0f;
        data.projectileJump = 1.0f;
        GameEntity* request = contexts.game().CreateEntity();
        request->AddAttackRequest(data);
        return *request;
    }

    // One frame of the combat group, as the frame loop runs it.
    void Frame() {
        // The timer goes first because the tweens read its DeltaTime in this same frame. The
        // tweens run before aoe_ and dot_, so a landing can be picked up by those two without a
        // frame's delay, and death_ comes last to see the health they all leave behind.
        timer_.Update(kFrame);
        perform_->Run();
        tweens_.Update(timer_.DeltaTime(), kFrame);
        aoe_->Run();
        dot_.Execute();
        death_->Run();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    std::shared_ptr<engine::RecordingLogSink> logSink_ = std::make_shared<engine::RecordingLogSink>();
    // Members are built in this order, and later ones take references to earlier ones: spawner_
    // must exist before pool_, and timer_ and tweens_ must outlive the systems that were given
    // them in the constructor.
    FrameTimer timer_{runtime.time()};
    engine::tween::TweenManager tweens_;
    engine::GameObject& projectileTemplate_ = runtime.CreateGameObject("Bullet");
    engine::GameObject& bareTemplate_ = runtime.CreateGameObject("BareBullet");
    TemplateSpawnService spawner_{*container, contexts, runtime};
    GameplayObjectPoolService pool_{spawner_, contexts, runtime};
    std::unique_ptr<PerformAttackSystem> perform_ = ecs::MakeReactiveSystem<PerformAttackSystem>(contexts);
    std::unique_ptr<AOEAttackSystem> aoe_ = ecs::MakeReactiveSystem<AOEAttackSystem>(contexts);
    DOTAttackSystem dot_{contexts};
    std::unique_ptr<DestroyByHealthSystem> death_ = ecs::MakeReactiveSystem<DestroyByHealthSystem>(contexts);
};

TEST_F(AttackFlightTest, AMovedTargetIsStillHitWhereItStoodAtLaunch) {
    GameEntity& shooter = Placed("Shooter", {0, 0, 0});
    GameEntity& target = Placed("Target", {10, 0, 0}, 20);
    GameEntity& request = Attack(shooter, target, 7);
    Frame();
    // Proves that the projectile is really under way before the target moves; otherwise the test
    // could pass with a hit dealt at launch.
    ASSERT_EQ(perform_->InFlightCount(), 1u);
    target.transform().instance->SetPosition({30, 0, 0});
    Frames(30);
    // 20 - 7 = 13 although the target now stands 20 units past the aim point: damage goes to the
    // target entity, wherever it has moved since.
    EXPECT_EQ(target.health().value, 13);
    EXPECT_EQ(perform_->InFlightCount(), 0u);
    // Frame runs no cleanup system, so a finished request is only flagged and can still be read
    // here.
    EXPECT_TRUE(request.isDestroyed());
    EXPECT_EQ(pool_.SpawnedCount(), 0u) << "the projectile went back to the pool";
}

TEST_F(AttackFlightTest, ALaunchWithoutSourceOrTargetIsDropped) {
    GameEntity& shooter = Placed("Shooter", {0, 0, 0});
    GameEntity& target = Placed("Target", {10, 0, 0}, 20);
    GameEntity& orphan = Attack(shooter, target, 7);
    // The target goes after the request is made but before any Frame, so the launch system meets
    // an id with no living entity behind it. It must flag the request and take nothing from the
    // pool.
    target.Destroy();
    Frame();
    EXPECT_TRUE(orphan.isDestroyed());
    EXPECT_EQ(pool_.SpawnedCount(), 0u);
}

TEST_F(AttackFlightTest, AProjectileWithoutATrailWarnsOncePerTemplate) {
    GameEntity& shooter = Placed("Shooter", {0, 0, 0});
    GameEntity& target = Placed("Target", {1, 0, 0}, 100);
    Attack(shooter, target, 1, &bareTemplate_);
    // The second launch from the same template must stay silent. The count covers every warning in
    // the sink, so an unrelated one would fail the test too.
    Attack(shooter, target, 1, &bareTemplate_);
    Frame();
    EXPECT_EQ(logSink_->Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(logSink_->Contains("has no trail renderer"));
}

TEST_F(AttackFlightTest, AnAreaHitsWithinItsRangeOnceEachAndNotTheTargetTwice) {
    GameEntity& shooter = Placed("Shooter", {0, 0, -10});
    GameEntity& target = Placed("Target", {0, 0, 0}, 20, true);
    GameEntity& atTwo = Placed("AtTwo", {2, 0, 0}, 20, true);
    // Just past the range of 2, while AtTwo lies exactly on it: the limit itself counts as inside.
    GameEntity& beyond = Placed("Beyond", {2.01f, 0, 0}, 20, true);
    GameEntity& request = Attack(shooter, target, 5);
    request.AddAOEAttack(2.0f);
    Frames(40);
    // One hit only, 20 - 5 = 15. Were the target struck by both the projectile and the area around
    // it, 10 would be left.
    EXPECT_EQ(target.health().value, 15);
    EXPECT_EQ(atTwo.health().value, 15);
    EXPECT_EQ(beyond.health().value, 20);
    EXPECT_TRUE(request.isDestroyed());
}

TEST_F(AttackFlightTest, AnAreaWhoseTargetIsGoneCentresOnTheLandingPoint) {
    GameEntity& shooter = Placed("Shooter", {0, 0, -10});
    GameEntity& target = Placed("Target", {0, 0, 0}, 20, true);
    GameEntity& near = Placed("Near", {1, 0, 0}, 20, true);
    GameEntity& request = Attack(shooter, target, 5);
    request.AddAOEAttack(2.0f);
    Frame();
    // The target is removed in mid-flight, after the launch has fixed the landing point at the
    // origin. Near is 1 unit from there, inside the range of 2, so it still loses 5.
    target.Destroy();
    Frames(40);
    EXPECT_EQ(near.health().value, 15);
}

TEST_F(AttackFlightTest, PoisonTicksEverySecondUntilItsTimeIsUp) {
    GameEntity& shooter = Placed("Shooter", {0, 0, 0});
    GameEntity& target = Placed("Target", {0.5f, 0, 0}, 100);
    // Well into the run, as in a level: the first tick comes at the arrival.
    Frames(40);
    // The direct damage is 0, so whatever health is lost comes from the poison alone.
    GameEntity& request = Attack(shooter, target, 0);
    request.AddDOTAttack(4, 3.0f, 0.0f);
    Frames(120);
    // 100 - 84 = 16, which is four ticks of 4: one at the arrival and one at each of the three
    // following seconds. The 120 frames last 6 s, so a poison that outlived its 3 s would show as
    // a lower value.
    EXPECT_EQ(target.health().value, 84);
    EXPECT_TRUE(request.isDestroyed());
}

TEST_F(AttackFlightTest, AResetReturnsProjectilesInFlightAndKillsTheirTweens) {
    GameEntity& shooter = Placed("Shooter", {0, 0, 0});
    GameEntity& target = Placed("Target", {50, 0, 0}, 20);
    Attack(shooter, target, 7);
    Frame();
    ASSERT_EQ(pool_.SpawnedCount(), 1u);
    // The projectiles are handed back while the entities still exist, and only then is the context
    // emptied.
    perform_->ReturnProjectilesInFlight();
    contexts.game().DestroyAllEntities();
    EXPECT_EQ(pool_.SpawnedCount(), 0u);
    Frame();
    EXPECT_EQ(tweens_.ActiveCount(), 0);
    // Six more seconds outlast the flight of 50 units at speed 10, so a landing callback that
    // survived the reset would have had its chance to fire.
    Frames(120);
    EXPECT_EQ(pool_.SpawnedCount(), 0u);
}

} // namespace
} // namespace Ostrel
