/*
 * Runs the enemy attack systems and the reward system against a hand-made ship, captain and
 * enemies, and checks the requests and payments they produce. Enemy kinds differ by the
 * specialization in their config, which decides the system that acts on them. Each simulated frame
 * runs timers first, then the attack systems, then rewards. Nothing here carries out the attack
 * requests, so they pile up as entities and their number serves as the count of shots fired. The
 * fixture must assign ids before entities are made, because shots name their shooter and target by
 * id.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/Enemies/EnemyTypes.h"
#include "Sources/Features/Enemies/Systems/EnemySystems.h"
#include "Sources/Features/EntityId/Systems/EntityIdAssignSystem.h"
#include "Sources/Features/Perks/Services/PerksService.h"
#include "Sources/Features/Resources/Services/PersistentResourcesService.h"
#include "Sources/Features/Resources/Systems/ResourcesSystems.h"
#include "Sources/Features/Shop/ItemConfig.h"
#include "Sources/Features/Timer/Services/TimerService.h"
#include "Sources/Features/Timer/Systems/TimerSystem.h"
#include "Sources/Generated/Game/GameMatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Ostrel {
namespace {

// The frame counts below are seconds times twenty.
constexpr float kFrame = 0.05f;

// Counts the particles asked for, by currency.
class RecordingSpawner final : public ResourceParticleSpawner {
public:
    // Position and spread are dropped, since the tests compare only currency and amount.
    void Spawn(ResourceType type, int count, glm::vec2 /*start*/, float /*spread*/) override {
        calls.push_back({type, count});
    }
    std::vector<Resource> calls;
};

// Sets up a round in the Gameplay state with ship and captain both at the origin, so an enemy's x
// coordinate is also its distance from them.
class EnemyTest : public ::testing::Test {
protected:
    EnemyTest() {
        runtime_.log().AddSink(logSink_);
        // Comes before the first entity is created, so that ship, captain and enemies all carry an
        // id.
        assign_.Initialize();
        // A temporary is enough, as only its one-time initialisation is wanted.
        ResourcesInitSystem(contexts_).Initialize();
        timer_.Start();
        timers_.Init(timer_, runtime_.log());
        for (EnemyBehaviourSystem* system : behaviours())
            system->combat().Init(enemiesConfig_, timer_, nullptr);
        // The kamikaze alone among the attack systems also takes the timer service, for its delay
        // between arming and firing.
        kamikazeSystem_.Init(timerService_);
        reward_->Init(round_, timerService_, perks_, runtime_.log());
        ship_ = &Placed("Ship", {0, 0, 0});
        ship_->isShip(true);
        captain_ = &Placed("Captain", {0, 0, 0});
        captain_->isCaptain(true);
        captain_->AddMaxHealth(100);
        captain_->AddHealth(100);
        contexts_.meta().ReplaceGameState(GameState::Gameplay, GameState::PreGameplay);
    }

    // One list serves both set-up and the frame loop, so a system added here is initialised as
    // well as run, in this order.
    std::vector<EnemyBehaviourSystem*> behaviours() {
        return {&attack_, &kamikazeSystem_, &alchemistSystem_, &berserkerSystem_};
    }

    GameEntity& Placed(const char* name, glm::vec3 position) {
        engine::GameObject& object = runtime_.CreateGameObject(name);
        object.transform().SetPosition(position);
        GameEntity* entity = contexts_.game().CreateEntity();
        entity->AddTransform(engine::Ref<engine::Transform>(object, &object.transform()));
        return *entity;
    }

    // The default speed of 0.5 means one shot every two seconds. Damage is 5, range 6 and the
    // reward 5 of soft currency unless a test changes them.
    std::shared_ptr<EnemyConfig> Kind(std::shared_ptr<SpecializationConfig> specialization,
                                      float attackSpeed = 0.5f) {
        auto config = std::make_shared<EnemyConfig>();
        config->health = 20;
        config->attackPower = 5;
        config->attackSpeed = attackSpeed;
        config->attackRange = 6.0f;
        config->projectileSpeed = 12.0f;
        config->reward = {ResourceType::SoftCurrency, 5};
        config->specialization = std::move(specialization);
        // The fixture keeps its own share of each config, so a kind outlives the test's local
        // pointer.
        kinds_.push_back(config);
        return config;
    }

    // Range and health are copied from the config at this moment. A test that wants other values
    // must change the config before calling this, or replace the component afterwards.
    GameEntity& Enemy(const std::shared_ptr<EnemyConfig>& config, glm::vec3 position) {
        GameEntity& enemy = Placed("Enemy", position);
        enemy.AddEnemy(config);
        enemy.AddRange(config->attackRange);
        enemy.AddMaxHealth(config->health);
        enemy.AddHealth(config->health);
        return enemy;
    }

    // Delayed work, such as an armed kamikaze's shot or a reward, comes due in the timer loop.
    // Rewards run last, so a death caused earlier in the frame can be picked up in the same frame.
    void Frame(float delta = kFrame) {
        timer_.Update(delta);
        while (timer_.Step())
            timers_.Execute();
        for (EnemyBehaviourSystem* system : behaviours())
            system->Execute();
        reward_->Run();
    }
    void Frames(int count, float delta = kFrame) {
        for (int i = 0; i < count; ++i)
            Frame(delta);
    }
    // Returns the requests still alive, which is every shot so far unless the test destroys some.
    std::vector<GameEntity*> Shots() {
        return contexts_.game().GetGroup(GameMatcher::AttackRequest()).GetEntities();
    }
    std::size_t ShotCount() { return Shots().size(); }

    engine::Runtime runtime_;
    std::shared_ptr<engine::RecordingLogSink> logSink_ = std::make_shared<engine::RecordingLogSink>();
    Contexts contexts_;
    EntityIdAssignSystem assign_{contexts_};
    FrameTimer timer_{runtime_.time()};
    TimerService timerService_{contexts_, timer_};
    TimerSystem timers_{contexts_};
    EnemiesConfig enemiesConfig_;
    PerksService perks_{contexts_};
    RoundResourcesService round_{contexts_};
    EnemyAttackSystem attack_{contexts_};
    KamikadzeSystem kamikazeSystem_{contexts_};
    AlchemistSystem alchemistSystem_{contexts_};
    BerserkerSystem berserkerSystem_{contexts_};
    std::unique_ptr<ClaimRewardFromEnemySystem> reward_ =
        ecs::MakeReactiveSystem<ClaimRewardFromEnemySystem>(contexts_);
    std::vector<std::shared_ptr<EnemyConfig>> kinds_;
    GameEntity* ship_ = nullptr;
    GameEntity* captain_ = nullptr;
};

// The range is inclusive: at 6 units the enemy shoots, at 6.01 it does not. The source id shows
// which of the two fired.
TEST_F(EnemyTest, AnEnemyShootsTheCaptainFromExactlyItsRange) {
    auto plain = Kind(std::make_shared<EmptySpecializationConfig>());
    GameEntity& atRange = Enemy(plain, {6, 0, 0});
    Enemy(plain, {6.01f, 0, 0});
    Frame();
    const auto shots = Shots();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->attackRequest().data.sourceID, atRange.entityId().value);
    EXPECT_EQ(shots[0]->attackRequest().data.targetID, captain_->entityId().value);
    EXPECT_EQ(shots[0]->attackRequest().data.damage, 5);
}

// A config with no specialization at all is not the same as an empty one: no attack system takes
// it up, so two enemies give one shot.
TEST_F(EnemyTest, OnlyAnEmptySpecializationGivesThePlainShot) {
    Enemy(Kind(std::make_shared<EmptySpecializationConfig>()), {1, 0, 0});
    Enemy(Kind(nullptr), {1, 0, 0});
    Frame();
    EXPECT_EQ(ShotCount(), 1u);
}

// The first shot needs no wait and falls in the first frame, at 0.05 s. The others follow at about
// 0.55, 1.05 and 1.55 s, and a fifth would come at 2.05 s, just past the end.
TEST_F(EnemyTest, AtSpeedTwoAnEnemyShootsEveryHalfSecond) {
    Enemy(Kind(std::make_shared<EmptySpecializationConfig>(), 2.0f), {1, 0, 0});
    Frames(40); // two seconds
    EXPECT_EQ(ShotCount(), 4u);
}

// The first shot does not depend on elapsed time, but the wait for the second is measured in
// scaled time, which stands still.
TEST_F(EnemyTest, AtTimeScaleZeroAnEnemyShootsOnceAndWaits) {
    Enemy(Kind(std::make_shared<EmptySpecializationConfig>(), 2.0f), {1, 0, 0});
    timer_.TimeScale(0.0f);
    Frames(40);
    EXPECT_EQ(ShotCount(), 1u);
}

TEST_F(EnemyTest, NothingHappensWithoutShipOrCaptain) {
    Enemy(Kind(std::make_shared<EmptySpecializationConfig>()), {1, 0, 0});
    // Taking away the captain's flag is enough to stop the shot, although its entity and the ship
    // remain.
    captain_->isCaptain(false);
    Frame();
    EXPECT_EQ(ShotCount(), 0u);
}

// The reward of 5 with a bonus of 2.9 pays 7, the fraction being dropped, and it is paid in soft
// currency although the config names hard. The particles appear in the frame of the death and the
// payment follows a second later.
TEST_F(EnemyTest, ARewardWithTheGoldPerkArrivesASecondAfterTheDeathWithItsParticles) {
    auto spawner = std::make_shared<RecordingSpawner>();
    contexts_.meta().SetResourceParticleSpawner(spawner);
    auto perk = std::make_shared<PerkConfig>();
    perk->perkType = PerkType::EnemyGoldBonus;
    perk->bonus = 2.9f;
    auto item = std::make_shared<ItemConfig>();
    item->perkConfig = perk;
    contexts_.game().CreateEntity()->AddActivePerk(item);
    auto hardPaid = Kind(nullptr);
    hardPaid->reward = {ResourceType::HardCurrency, 5};
    Enemy(hardPaid, {50, 0, 0}).isDead(true);
    Frame();
    ASSERT_EQ(spawner->calls.size(), 1u);
    EXPECT_EQ(spawner->calls[0], Resource(ResourceType::SoftCurrency, 7));
    // Nineteen frames have now run, 0.95 s in all. The payment is due a second after the first
    // frame, so it must still be missing here and present three frames later, at 1.1 s.
    Frames(18);
    EXPECT_EQ(round_.GetAmount(ResourceType::SoftCurrency), 0);
    Frames(3);
    EXPECT_EQ(round_.GetAmount(ResourceType::SoftCurrency), 7);
    EXPECT_EQ(round_.GetAmount(ResourceType::HardCurrency), 0);
}

// Two deaths pay 5 each after their one-second delay, well within the 1.25 s run. The missing
// spawner costs only the particles and is reported once, not once per death.
TEST_F(EnemyTest, ARewardWithoutASpawnerIsPaidAndWarnedOnce) {
    auto kind = Kind(nullptr);
    Enemy(kind, {50, 0, 0}).isDead(true);
    Enemy(kind, {50, 0, 0}).isDead(true);
    Frames(25);
    EXPECT_EQ(round_.GetAmount(ResourceType::SoftCurrency), 10);
    EXPECT_EQ(logSink_->Count(engine::LogLevel::Warning), 1u);
}

// The first frame arms it at 0.05 s, so the 1.5 s delay ends at about 1.55 s. It is still alive
// and silent after 29 frames (1.45 s) and has fired and died after 32 (1.6 s).
TEST_F(EnemyTest, AKamikazeFiresOnceAfterItsDelayAndDies) {
    auto kamikaze = std::make_shared<KamikadzeConfig>();
    kamikaze->attackDelay = 1.5f;
    GameEntity& enemy = Enemy(Kind(kamikaze), {1, 0, 0});
    Frames(29);
    EXPECT_EQ(ShotCount(), 0u);
    EXPECT_FALSE(enemy.isDead());
    Frames(3);
    EXPECT_EQ(ShotCount(), 1u);
    EXPECT_TRUE(enemy.isDead());
    // Two more seconds show that it does not arm again, and leave time for the delayed reward.
    Frames(40);
    EXPECT_EQ(ShotCount(), 1u);
    EXPECT_EQ(round_.GetAmount(ResourceType::SoftCurrency), 5) << "a kamikaze pays its reward like any death";
}

TEST_F(EnemyTest, AKamikazeKilledWhileArmedNeverFires) {
    auto kamikaze = std::make_shared<KamikadzeConfig>();
    kamikaze->attackDelay = 1.5f;
    GameEntity& enemy = Enemy(Kind(kamikaze), {1, 0, 0});
    // This frame arms the enemy, so the death below falls between arming and firing. The 40 frames
    // after it run past the moment the shot was due.
    Frame();
    enemy.isDead(true);
    Frames(40);
    EXPECT_EQ(ShotCount(), 0u);
}

// The poison travels as a second component on the request entity, beside the direct damage of 5,
// which it leaves unchanged.
TEST_F(EnemyTest, AnAlchemistsShotCarriesItsPoison) {
    auto alchemist = std::make_shared<AlchemistConfig>();
    alchemist->damagePerSecond = 3;
    alchemist->damageTime = 4.0f;
    Enemy(Kind(alchemist), {1, 0, 0});
    Frame();
    const auto shots = Shots();
    ASSERT_EQ(shots.size(), 1u);
    ASSERT_TRUE(shots[0]->hasDOTAttack());
    EXPECT_EQ(shots[0]->dOTAttack().damagePerSecond, 3);
    EXPECT_FLOAT_EQ(shots[0]->dOTAttack().damageTime, 4.0f);
    EXPECT_EQ(shots[0]->attackRequest().data.damage, 5);
}

TEST_F(EnemyTest, ABerserkerSpeedsUpAtItsThreshold) {
    struct Case {
        int health;
        std::size_t shotsInTwoSeconds;
    };
    auto berserker = std::make_shared<BerserkerConfig>();
    berserker->healthPercentThreshold = 0.5f;
    berserker->attackSpeed = 2.0f;
    auto kind = Kind(berserker, 0.5f);
    // Set before the enemy is made, since the maximum health that the percentage refers to is
    // copied then.
    kind->health = 100;
    for (const Case& c : {Case{50, 4}, Case{51, 1}}) {
        // Removes the previous case's shots so the count starts at zero. The loop walks a list of
        // its own, which destroying the entities does not change.
        for (GameEntity* shot : Shots())
            shot->Destroy();
        GameEntity& enemy = Enemy(kind, {1, 0, 0});
        enemy.ReplaceHealth(c.health);
        Frames(40);
        EXPECT_EQ(ShotCount(), c.shotsInTwoSeconds) << c.health;
        // Otherwise this enemy would go on shooting during the next case.
        enemy.Destroy();
    }
}

} // namespace
} // namespace Ostrel
