// What enemy attacks do once they reach the ship: harpoons hooked through
// their contact events, poison through the flight of a shot and its ticks.

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/TrailRenderer.h"
#include "Engine/Tween/TweenManager.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/Combat/Systems/CombatSystems.h"
#include "Sources/Features/Combat/Systems/PerformAttackSystem.h"
#include "Sources/Features/Enemies/EnemyTypes.h"
#include "Sources/Features/Enemies/Systems/EnemySystems.h"
#include "Sources/Features/ObjectPool/Services/GameplayObjectPoolService.h"
#include "Sources/Features/ObjectPool/Services/TemplateSpawnService.h"
#include "Sources/Features/Ship/Services/ShipService.h"
#include "Sources/Features/Timer/Services/TimerService.h"
#include "Sources/Features/Timer/Systems/TimerSystem.h"
#include "Sources/Generated/Game/GameMatcher.h"
#include "Tests/Sources/Features/Support/BridgeFixture.h"
#include "Tests/Sources/Features/Support/ContactEventFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Ostrel {
namespace {

// Twenty frames make one second, and the frame counts in the tests below are worked out from that.
constexpr float kFrame = 0.05f;

// Order matters among the bases: C++ destroys them in reverse, so the tween base is still there
// while the world holding the runtime is torn down. The fixture runs the harpoon chain: contact
// event, hook system, speed modifier on the harpoon, timed release back to the pool.
class EnemyHitsTest : public ::testing::Test,
                      protected Testing::TweensOutliveTheEngine,
                      protected Testing::BridgeWorld {
protected:
    // Members are initialised before this body runs, so the timer, pool and services exist by now.
    // Both templates stay inactive; the tests work on copies spawned from them.
    EnemyHitsTest() {
        timer_.Start();
        timers_.Init(timer_, runtime.log());
        harpoonTemplate_.SetActive(false);
        AddBridge(harpoonTemplate_);
        harpoonTemplate_.AddComponent<engine::TrailRenderer>();
        bulletTemplate_.SetActive(false);
        bulletTemplate_.AddComponent<engine::TrailRenderer>();
        hooks_->Init(pool_, timerService_);
        shipObject_.transform().SetPosition({0, 0, 0});
        ship_ = &Placed(shipObject_);
        ship_->isShip(true);
    }

    // Gives an object a bare entity holding nothing but its transform. Callers add the flags and
    // components that make it a ship, captain, rock or enemy.
    GameEntity& Placed(engine::GameObject& object) {
        GameEntity* entity = contexts.game().CreateEntity();
        entity->AddTransform(engine::Ref<engine::Transform>(object, &object.transform()));
        return *entity;
    }

    // A harpoon in flight, as a harpooner throws it.
    GameEntity& Harpoon(const std::shared_ptr<HarpoonerConfig>& config) {
        // The copy's entity is found through its bridge component, which is why the template gets
        // one in the constructor.
        engine::GameObject& object =
            pool_.Spawn(harpoonTemplate_, {4, 0, 0}, glm::quat(1, 0, 0, 0), glm::vec3(1.0f), nullptr, false);
        GameEntity& entity = *object.GetComponent<SceneObjectEntity>()->entity();
        entity.ReplaceHarpoon(config);
        return entity;
    }

    // The frame's order for these systems: timers, contact reactions, tweens, cleanup.
    void Frame() {
        // Timers run once for each step the frame yields, before the contact reactions, so a
        // release that falls due in this frame is handled ahead of a new hook.
        timer_.Update(kFrame);
        while (timer_.Step())
            timers_.Execute();
        hooks_->Execute();
        // Cleared only after the hook system has read them, so a contact must be triggered before
        // the Frame that should react to it and lasts for that frame alone.
        contacts_.Clear();
        tweens.Update(timer_.DeltaTime(), kFrame);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    // Members are built in this order: the timer before the timer service, the spawner before the
    // pool that takes it.
    FrameTimer timer_{runtime.time()};
    TimerService timerService_{contexts, timer_};
    TimerSystem timers_{contexts};
    engine::GameObject& harpoonTemplate_ = runtime.CreateGameObject("Harpoon");
    engine::GameObject& bulletTemplate_ = runtime.CreateGameObject("Bullet");
    engine::GameObject& shipObject_ = runtime.CreateGameObject("Ship");
    TemplateSpawnService spawner_{*container, contexts, runtime};
    GameplayObjectPoolService pool_{spawner_, contexts, runtime};
    ShipService shipService_{contexts};
    Testing::ContactEvents contacts_{contexts};
    std::unique_ptr<HarpoonHitSystem> hooks_ = ecs::MakeReactiveSystem<HarpoonHitSystem>(contexts);
    GameEntity* ship_ = nullptr;
};

// Each hooked harpoon adds its own -2 to the ship's speed: 5 becomes 3 with one and 1 with two.
// Each has its own three-second hold, so letting the first go must leave the second's share in
// place.
TEST_F(EnemyHitsTest, HookedHarpoonsSlowTheShipTogetherUntilEachOneLetsGo) {
    auto config = std::make_shared<HarpoonerConfig>();
    config->slowDownStrength = 2.0f;
    config->slowDownTime = 3.0f;
    constexpr float kShipSpeed = 5.0f;

    GameEntity& first = Harpoon(config);
    contacts_.Trigger(*ship_, first);
    Frame();
    EXPECT_FLOAT_EQ(kShipSpeed + shipService_.GetSpeedSumModifiers(), 3.0f);
    EXPECT_EQ(first.sceneObject().instance->transform().parent(), &shipObject_.transform())
        << "it rides the ship";

    Frames(20); // a second later a second harpoon hooks in
    GameEntity& second = Harpoon(config);
    contacts_.Trigger(*ship_, second);
    Frame();
    EXPECT_FLOAT_EQ(kShipSpeed + shipService_.GetSpeedSumModifiers(), 1.0f) << "two harpoons stack";

    // The first harpoon is due at 3.05 s and this check falls at 3.1 s, while the second, due at
    // 4.1 s, must still hold. Checking one frame late keeps float rounding of the summed frames
    // out of the result.
    Frames(40); // the first has held for three seconds (hooked at 0.05 s, now 3.1 s)
    EXPECT_FLOAT_EQ(kShipSpeed + shipService_.GetSpeedSumModifiers(), 3.0f);
    EXPECT_EQ(pool_.SpawnedCount(), 1u);
    Frames(21); // and the second (hooked at 1.1 s, now 4.15 s)
    EXPECT_FLOAT_EQ(shipService_.GetSpeedSumModifiers(), 0.0f);
    EXPECT_EQ(pool_.SpawnedCount(), 0u);
    // Both copies are idle under their template, so they went back for reuse instead of being
    // destroyed.
    EXPECT_EQ(pool_.IdleCount(harpoonTemplate_), 2u);
}

// A hook needs an Enter event and the ship as detector. Each case breaks one of the two conditions
// and keeps the other.
TEST_F(EnemyHitsTest, OnlyAnEnteringHarpoonOnTheShipHooks) {
    auto config = std::make_shared<HarpoonerConfig>();
    config->slowDownStrength = 2.0f;
    config->slowDownTime = 3.0f;
    GameEntity& harpoon = Harpoon(config);
    engine::GameObject& rockObject = runtime.CreateGameObject("Rock");
    GameEntity& rock = Placed(rockObject);

    struct Case {
        GameEntity* detector;
        CollisionEventType type;
    };
    // One harpoon serves all three cases, because none of them may leave a modifier on it.
    for (const Case& c : {Case{ship_, CollisionEventType::Stay}, Case{ship_, CollisionEventType::Exit},
                          Case{&rock, CollisionEventType::Enter}}) {
        contacts_.Trigger(*c.detector, harpoon, c.type);
        Frame();
        EXPECT_FALSE(harpoon.hasShipSpeedModifier()) << static_cast<int>(c.type);
    }
    // An event naming a harpoon whose entity has since ended is dropped.
    InputEntity& stale = contacts_.Trigger(*ship_, harpoon);
    // The despawn comes after the trigger and before the frame, so the hook system meets an event
    // whose harpoon is already gone.
    pool_.Despawn(*harpoon.sceneObject().instance.Get());
    Frame();
    EXPECT_EQ(shipService_.GetSpeedSumModifiers(), 0.0f);
    (void)stale;
}

// Takes an alchemist's shot through its whole path: attack request, projectile flight by tween,
// direct hit, then poison ticks, with the health check at the end.
class PoisonTest : public EnemyHitsTest {
protected:
    PoisonTest() {
        perform_->Init(pool_, tweens, timer_, runtime.log(), nullptr);
        dot_.Init(timer_);
        alchemist_.combat().Init(enemiesConfig_, timer_, nullptr);
        captainObject_.transform().SetPosition({0, 0, 0});
        captain_ = &Placed(captainObject_);
        captain_->isCaptain(true);
        captain_->AddMaxHealth(100);
        captain_->AddHealth(100);
        contexts.meta().ReplaceGameState(GameState::Gameplay, GameState::PreGameplay);
    }

    // The order carries a shot through the frame: the request is made, given a projectile,
    // launched, moved, and only then do the poison ticks run. The death system comes last, so it
    // sees the health this frame's damage left.
    void CombatFrame() {
        timer_.Update(kFrame);
        while (timer_.Step())
            timers_.Execute();
        alchemist_.Execute();
        // The shot flies the test's projectile: no content templates here.
        for (GameEntity* request : contexts.game().GetGroup(GameMatcher::AttackRequest()).GetEntities())
            if (!request->attackRequest().data.projectileTemplate)
                request->attackRequest().data.projectileTemplate =
                    engine::Ref<engine::GameObject>(bulletTemplate_);
        perform_->Run();
        tweens.Update(timer_.DeltaTime(), kFrame);
        dot_.Execute();
        death_->Run();
    }

    EnemiesConfig enemiesConfig_;
    AlchemistSystem alchemist_{contexts};
    std::unique_ptr<PerformAttackSystem> perform_ = ecs::MakeReactiveSystem<PerformAttackSystem>(contexts);
    DOTAttackSystem dot_{contexts};
    std::unique_ptr<DestroyByHealthSystem> death_ = ecs::MakeReactiveSystem<DestroyByHealthSystem>(contexts);
    engine::GameObject& captainObject_ = runtime.CreateGameObject("Captain");
    GameEntity* captain_ = nullptr;
};

// A hit of 5 and five ticks of 3, at 0, 1, 2, 3 and 4 seconds after arrival, take the captain from
// 100 to 80. The tick on arrival is why four seconds of poison cost 15.
TEST_F(PoisonTest, AnAlchemistsShotHitsTheCaptainAndPoisonsItForItsTime) {
    auto poison = std::make_shared<AlchemistConfig>();
    poison->damagePerSecond = 3;
    poison->damageTime = 4.0f;
    auto config = std::make_shared<EnemyConfig>();
    config->health = 20;
    config->attackPower = 5;
    // At 0.01 attacks a second the next shot would come after 100 seconds, far beyond the ten
    // simulated here.
    config->attackSpeed = 0.01f; // one shot in this test
    config->attackRange = 6.0f;
    config->projectileSpeed = 12.0f;
    config->specialization = poison;
    engine::GameObject& enemyObject = runtime.CreateGameObject("Alchemist");
    // Three units away is well inside the range of 6, so the alchemist can shoot without moving.
    enemyObject.transform().SetPosition({3, 0, 0});
    GameEntity& enemy = Placed(enemyObject);
    enemy.AddEnemy(config);
    enemy.AddRange(config->attackRange);
    enemy.AddMaxHealth(config->health);
    enemy.AddHealth(config->health);

    std::vector<int> healths;
    for (int frame = 0; frame < 200; ++frame) { // ten seconds
        CombatFrame();
        // Stores a value only when health changes, comparing with the starting 100 until the first
        // change. The list therefore shows the order and size of the losses, not their frames.
        if (healths.empty() ? captain_->health().value != 100 : captain_->health().value != healths.back())
            healths.push_back(captain_->health().value);
    }
    // The hit (5), the first tick right after arrival, then a tick a second until four have passed.
    EXPECT_EQ(healths, (std::vector<int>{95, 92, 89, 86, 83, 80}));
    // Reads the flag, so a poison entity that is marked but still in the group counts as ended.
    for (GameEntity* request : contexts.game().GetGroup(GameMatcher::DOTAttack()).GetEntities())
        EXPECT_TRUE(request->isDestroyed()) << "the poison ended by its time";
    EXPECT_FALSE(captain_->isDead());
}

} // namespace
} // namespace Ostrel
