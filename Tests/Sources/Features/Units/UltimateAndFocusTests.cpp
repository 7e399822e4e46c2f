/*
 * Exercises the captain's ultimate attack, the shortened first recharge during its tutorial, and
 * focusing an enemy by tapping it. CrewWorld sets up one captain in Gameplay plus helpers for
 * enemies, perks and mates; three fixtures build on it, and each initialises one reactive system
 * with configs it keeps as members, so a test can still change a config later. No update loop runs
 * here: a test changes entities or game state, calls Run() itself and reads the outcome from
 * components. The systems are created with the fixture, before the test's own changes, so those
 * changes are there to be collected. Time moves only through timer_.Update.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Device/Screen.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Render/Camera.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/TweenManager.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/Enemies/EnemyTypes.h"
#include "Sources/Features/Input/InputTypes.h"
#include "Sources/Features/Levels/LevelTypes.h"
#include "Sources/Features/ObjectPool/Services/GameplayObjectPoolService.h"
#include "Sources/Features/ObjectPool/Services/TemplateSpawnService.h"
#include "Sources/Features/Onboarding/Services/OnboardingService.h"
#include "Sources/Features/Perks/Services/PerksService.h"
#include "Sources/Features/Physics/PointerRaycast.h"
#include "Sources/Features/Resources/Services/PersistentResourcesService.h"
#include "Sources/Features/Shop/ItemConfig.h"
#include "Sources/Features/Units/Services/UnitsService.h"
#include "Sources/Features/Units/Systems/TargetEnemyOnTapSystem.h"
#include "Sources/Features/Units/Systems/UltimateAttackSystems.h"
#include "Sources/Features/UnlockableFeatures/Services/UnlockableFeatureService.h"
#include "Sources/Features/Upgrades/Services/SimpleUpgradesService.h"
#include "Sources/Generated/Game/GameMatcher.h"
#include "Tests/Sources/Features/Saves/RecordingStorageService.h"
#include "Tests/Sources/Features/Support/BridgeFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ostrel {
namespace {

// Scene shared by the three fixtures, on top of the contexts and runtime of BridgeWorld. C++
// constructs members in declaration order, so a service has to stay below what it is handed:
// persistent_ and random_ above units_, upgradesConfig_ above upgrades_.
class CrewWorld : public Testing::BridgeWorld {
protected:
    CrewWorld() {
        timer_.Start();
        runtime.log().AddSink(logSink_);
        captain_ = &Placed("Captain", {0, 0, 0});
        captain_->isCaptain(true);
        captain_->AddMaxHealth(100);
        captain_->AddHealth(100);
        // Zero stands for "has not fired"; the test of refused requests compares against it.
        captain_->AddLastAttackTimestamp(0.0f);
        // The first argument is the new state, the second the one it came from.
        contexts.meta().ReplaceGameState(GameState::Gameplay, GameState::PreGameplay);
    }

    // Ties a new scene object to a new game entity through the Transform and SceneObject
    // components. The caller gets the entity by reference, which holds until that entity is
    // destroyed.
    GameEntity& Placed(const char* name, glm::vec3 position) {
        engine::GameObject& object = runtime.CreateGameObject(name);
        object.transform().SetPosition(position);
        GameEntity* entity = contexts.game().CreateEntity();
        entity->AddTransform(engine::Ref<engine::Transform>(object, &object.transform()));
        entity->AddSceneObject(engine::Ref<engine::GameObject>(object));
        return *entity;
    }
    // Maximum and current health start equal, so the damage dealt is the starting value minus what
    // is left: 43 out of 100 means a hit of 57.
    GameEntity& Enemy(glm::vec3 position, int health = 100) {
        GameEntity& enemy = Placed("Enemy", position);
        enemy.AddEnemy(enemyKind_);
        enemy.AddMaxHealth(health);
        enemy.AddHealth(health);
        return enemy;
    }
    // A perk counts by existing: one entity with ActivePerk per call, so two calls of the same
    // type stack. items_ keeps the config alive for the fixture's lifetime.
    void Perk(PerkType type, float bonus) {
        auto perk = std::make_shared<PerkConfig>();
        perk->perkType = type;
        perk->bonus = bonus;
        auto item = std::make_shared<ItemConfig>();
        item->perkConfig = perk;
        contexts.game().CreateEntity()->AddActivePerk(item);
        items_.push_back(item);
    }
    // The same specialization goes on the shared UnitConfig and on the entity's own component, so
    // both ways of looking it up agree.
    GameEntity& Chiefmate(float bonus) {
        auto mate = std::make_shared<ChiefmateConfig>();
        mate->ultimateSpeedBonus = bonus;
        auto config = std::make_shared<UnitConfig>();
        config->specialization = mate;
        unitKinds_.push_back(config);
        GameEntity& unit = Placed("Mate", {0, 0, 0});
        unit.AddUnit(config);
        unit.AddSpecialization(mate);
        return unit;
    }

    std::shared_ptr<engine::RecordingLogSink> logSink_ = std::make_shared<engine::RecordingLogSink>();
    FrameTimer timer_{runtime.time()};
    CaptainConfig captainConfig_;
    UnitsConfig unitsConfig_;
    SimpleUpgradesConfig upgradesConfig_;
    PersistentResourcesService persistent_{contexts};
    engine::Random random_{3};
    // The lambda answers true for every feature, so no unlock check can hide a unit's bonus from
    // the numbers under test.
    UnitsService units_{contexts, unitsConfig_, [](UnlockableFeatureType) { return true; }, persistent_,
                        random_};
    PerksService perks_{contexts};
    SimpleUpgradesService upgrades_{contexts, upgradesConfig_, runtime.log()};
    std::shared_ptr<EnemyConfig> enemyKind_ = std::make_shared<EnemyConfig>();
    std::vector<std::shared_ptr<ItemConfig>> items_;
    std::vector<std::shared_ptr<UnitConfig>> unitKinds_;
    GameEntity* captain_ = nullptr;
};

// Baseline for the ultimate: 50 damage, 30 s of recharge and a reach of 4 to either side of the
// captain along x. Expected values in the tests below start from these numbers.
class UltimateTest : public ::testing::Test, protected CrewWorld {
protected:
    UltimateTest() {
        captainConfig_.ultimateDamage = 50;
        captainConfig_.ultimateRefreshTime = 30.0f;
        captainConfig_.tutorialRefreshTime = 5.0f;
        captainConfig_.ultimateHorizontalRange = 4.0f;
        // The ultimate system receives the pool but no tween manager, so the pool is the link
        // through which the tween of a returned harpoon gets stopped. It therefore needs tweens_
        // before any spawn.
        pool_.SetTweens(&tweens_);
        ultimate_->Init(captainConfig_, perks_, upgrades_, timer_, &pool_, runtime.log());
    }
    // A request is an entity of its own with a flag, not a call, so it has no effect until
    // ultimate_->Run() picks it up.
    void Request() { contexts.game().CreateEntity()->isUltimateAttackRequest(true); }

    engine::tween::TweenManager tweens_;
    TemplateSpawnService spawner_{*container, contexts, runtime};
    GameplayObjectPoolService pool_{spawner_, contexts, runtime};
    std::unique_ptr<UltimateAttackSystem> ultimate_ = ecs::MakeReactiveSystem<UltimateAttackSystem>(contexts);
};

// Upgrade and chiefmate bonuses add up before they divide the base time: 30 / (1 + 0.5 + 0.5) =
// 15. Multiplying them would give 30 / 2.25, about 13.3. The perk divides as well, 30 / 2 = 15,
// but has a floor of 1, so 0.6 leaves the 30 s untouched instead of stretching them to 50.
TEST_F(UltimateTest, TheRechargeCountsPerksUpgradesAndChiefmates) {
    struct Case {
        const char* name;
        float refreshPerk;
        float upgrade;
        float mate;
        float seconds;
    };
    // One upgrade level, at index 0, worth 0.5.
    upgradesConfig_.attackSpeed = {{0.5f, 0}};
    for (const Case& c :
         {Case{"nothing", 0.0f, 0.0f, 0.0f, 30.0f}, Case{"mate and upgrade", 0.0f, 0.5f, 0.5f, 15.0f},
          Case{"a perk below 1 counts as 1", 0.6f, 0.0f, 0.0f, 30.0f},
          Case{"a perk of 2", 2.0f, 0.0f, 0.0f, 15.0f}}) {
        // Perks and mates of the previous case would otherwise carry over into this one's sum.
        for (GameEntity* entity : contexts.game().GetGroup(GameMatcher::ActivePerk()).GetEntities())
            entity->Destroy();
        for (GameEntity* entity : contexts.game().GetGroup(GameMatcher::Unit()).GetEntities())
            entity->Destroy();
        if (c.refreshPerk > 0.0f)
            Perk(PerkType::UltimateRefreshBoost, c.refreshPerk);
        if (c.mate > 0.0f)
            Chiefmate(c.mate);
        // The case's upgrade value is just a switch here: the amount comes from level 0 of the
        // config. Without an upgrade the component must be absent, because index 0 already grants
        // the bonus.
        if (c.upgrade > 0.0f)
            contexts.meta().ReplaceSimpleUpgradeAttackSpeed(0);
        else if (contexts.meta().hasSimpleUpgradeAttackSpeed())
            contexts.meta().RemoveSimpleUpgradeAttackSpeed();
        EXPECT_FLOAT_EQ(UltimateNumbers::RechargeTime(captainConfig_, perks_, upgrades_, units_), c.seconds)
            << c.name;
    }
}

// The hit is 50 base + 5 from the upgrade + 2 from the perks, whose 1.5 and 1.2 lose their
// fractions: 57 in all, so 100 drops to 43.
TEST_F(UltimateTest, EveryEnemyInTheBandLosesTheDamageWithPerksTruncated) {
    upgradesConfig_.damage = {{5.0f, 0}};
    contexts.meta().ReplaceSimpleUpgradeBaseDamage(0);
    Perk(PerkType::UltimateDamageBoost, 1.5f);
    Perk(PerkType::UltimateDamageBoost, 1.2f);
    // Moving the captain to x = 1 shifts the band to -3 through 5, which shows that it is centred
    // on the captain and not on the world origin.
    captain_->transform().instance->SetPosition({1, 0, 0});
    struct Case {
        glm::vec3 position;
        int health;
    };
    const std::vector<Case> cases{{{5, 0, 0}, 43},     // the band's edge
                                  {{-3, 50, -40}, 43}, // any height or depth
                                  {{5.1f, 0, 0}, 100},
                                  {{-3.1f, 0, 0}, 100},
                                  {{1, 0, 0}, 0}}; // never below 0
    std::vector<GameEntity*> enemies;
    enemies.reserve(cases.size());
    // The case that ends at 0 starts with 40, less than the 57 dealt, so an unclamped subtraction
    // would show up as -17.
    for (const Case& c : cases)
        enemies.push_back(&Enemy(c.position, c.health == 0 ? 40 : 100));
    // Stands on the captain's own x, so being dead is the one thing that can spare it.
    GameEntity& dead = Enemy({1, 0, 0}, 100);
    dead.isDead(true);
    // Moves the clock off zero; otherwise the final timestamp check would also pass if the shot
    // left the initial 0 in place.
    timer_.Update(0.02f);
    Request();
    Request();
    ultimate_->Run();
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(enemies[i]->health().value, cases[i].health) << i;
    EXPECT_EQ(dead.health().value, 100);
    EXPECT_FLOAT_EQ(captain_->lastAttackTimestamp().value, timer_.ScaledTime());
}

// A single hit takes 200 to 150. Two hits would leave 100, whether the second came from the other
// request or from the second Run(), which has no new request to react to.
TEST_F(UltimateTest, TwoRequestsInOneStepFireOnce) {
    GameEntity& enemy = Enemy({0, 0, 0}, 200);
    Request();
    Request();
    ultimate_->Run();
    ultimate_->Run();
    EXPECT_EQ(enemy.health().value, 150);
}

// With the captain at x = 0 the band runs from -4 to 4: the harpoons at 3 and -4 (exactly on the
// edge) are returned, the one at 9 stays out. The spawned count therefore falls from 3 to 1.
TEST_F(UltimateTest, HarpoonsInTheBandGoBackToThePoolWithTheirTweensKilled) {
    engine::GameObject& harpoonTemplate = runtime.CreateGameObject("Harpoon");
    harpoonTemplate.SetActive(false);
    auto harpoonKind = std::make_shared<HarpoonerConfig>();
    std::vector<engine::GameObject*> harpoons;
    for (float x : {3.0f, -4.0f, 9.0f}) {
        engine::GameObject& harpoon =
            pool_.Spawn(harpoonTemplate, {x, 0, 0}, glm::quat(1, 0, 0, 0), glm::vec3(1.0f), nullptr, false);
        GameEntity* entity = contexts.game().CreateEntity();
        entity->AddTransform(engine::Ref<engine::Transform>(harpoon, &harpoon.transform()));
        entity->AddSceneObject(engine::Ref<engine::GameObject>(harpoon));
        entity->AddHarpoon(harpoonKind);
        // Five seconds of movement that is never advanced here, so a tween can only have ended by
        // being killed. A surviving one would go on moving an object the pool may hand out again.
        engine::tween::Move(tweens_, harpoon.transform(), {x, 0, 10}, 5.0f);
        harpoons.push_back(&harpoon);
    }
    ASSERT_EQ(pool_.SpawnedCount(), 3u);
    Request();
    ultimate_->Run();
    EXPECT_EQ(pool_.SpawnedCount(), 1u);
    EXPECT_FALSE(tweens_.IsTweening(&harpoons[0]->transform()));
    EXPECT_FALSE(tweens_.IsTweening(&harpoons[1]->transform()));
    EXPECT_TRUE(tweens_.IsTweening(&harpoons[2]->transform()));
}

// Two ways to lack a captain, tried one after the other: first dead, then alive but without the
// captain flag. Neither may hurt the enemy or restart the recharge.
TEST_F(UltimateTest, ARequestWithoutALivingCaptainChangesNothing) {
    GameEntity& enemy = Enemy({0, 0, 0});
    captain_->isDead(true);
    Request();
    ultimate_->Run();
    captain_->isDead(false);
    captain_->isCaptain(false);
    Request();
    ultimate_->Run();
    EXPECT_EQ(enemy.health().value, 100);
    EXPECT_FLOAT_EQ(captain_->lastAttackTimestamp().value, 0.0f);
}

// The tutorial's answer without a store behind it.
class PendingTutorials final : public OnboardingService {
public:
    explicit PendingTutorials(IStorageService& storage)
        : OnboardingService(storage) {}
    bool IsTutorialFinished(std::string_view key) override {
        asked.emplace_back(key);
        return finished;
    }
    bool finished = false;
    // Keys in the order they were queried, so a test can check which tutorial the system asked
    // about.
    std::vector<std::string> asked;
};

// One zone of four levels, with the ultimate unlocked at level 2. That number counts from 1 while
// Enter() takes an index from 0, so index 1 is the unlock level.
class TutorialRechargeTest : public ::testing::Test, protected CrewWorld {
protected:
    TutorialRechargeTest() {
        captainConfig_.ultimateRefreshTime = 30.0f;
        captainConfig_.tutorialRefreshTime = 5.0f;
        auto zone = std::make_shared<ZoneConfig>();
        for (int i = 0; i < 4; ++i)
            zone->levels.push_back(std::make_shared<LevelConfig>());
        zoneList_->isDummy = true; // every feature unlocked
        zoneList_->zones = {zone};
        UnlockableFeature ultimate;
        ultimate.type = UnlockableFeatureType::UltimateAttack;
        ultimate.level = 2;
        featuresConfig_.features = {ultimate};
        features_.Init(featuresConfig_);
        tutorial_->Init(captainConfig_, features_, onboarding_, timer_, runtime.log());
        // Gives the clock a non-zero value before the first level is entered.
        timer_.Update(0.05f);
    }

    // Loads the level (0-based in the only zone) and enters Gameplay from PreGameplay.
    void Enter(int levelIndex) {
        MetaContext& meta = contexts.meta();
        meta.ReplaceLoadedZone(zoneList_->zones[0], 0, zoneList_);
        meta.ReplaceLoadedLevel(zoneList_->zones[0]->levels[static_cast<std::size_t>(levelIndex)],
                                levelIndex);
        // Going through PreGameplay and running the system there uses up that change, so the
        // second Run() reacts to the entry into Gameplay alone.
        meta.ReplaceGameState(GameState::PreGameplay, GameState::None);
        tutorial_->Run();
        // With the last attack set to this very moment, whatever Elapsed() reports afterwards is
        // the shift made by the system.
        captain_->ReplaceLastAttackTimestamp(timer_.ScaledTime());
        meta.ReplaceGameState(GameState::Gameplay, GameState::PreGameplay);
        tutorial_->Run();
    }
    // Seconds of recharge already credited. The system shortens the wait by moving the last attack
    // into the past, so the recharge time itself stays 30.
    float Elapsed() { return timer_.ScaledTime() - captain_->lastAttackTimestamp().value; }

    std::shared_ptr<ZoneList> zoneList_ = std::make_shared<ZoneList>();
    UnlockableFeaturesConfig featuresConfig_;
    UnlockableFeatureService features_{contexts};
    test::RecordingStorageService storage_;
    PendingTutorials onboarding_{storage_};
    std::unique_ptr<UltimateRefreshTimeForTutorialSystem> tutorial_ =
        ecs::MakeReactiveSystem<UltimateRefreshTimeForTutorialSystem>(contexts);
};

// A short recharge of 5 s out of 30 appears as 25 s already elapsed. Indices 0 and 1 get it while
// the tutorial is pending; index 2 lies past the unlock level and a finished tutorial cancels it,
// so both give 0. Repeating index 0 at the end shows that the earlier cases leave nothing behind.
TEST_F(TutorialRechargeTest, TheFirstRechargeIsShortUpToAndIncludingTheUnlockLevel) {
    struct Case {
        int levelIndex;
        bool finished;
        float elapsed;
    };
    for (const Case& c : {Case{0, false, 25.0f}, Case{1, false, 25.0f}, Case{2, false, 0.0f},
                          Case{1, true, 0.0f}, Case{0, false, 25.0f}}) {
        onboarding_.finished = c.finished;
        Enter(c.levelIndex);
        EXPECT_NEAR(Elapsed(), c.elapsed, 1e-4f) << c.levelIndex << (c.finished ? " finished" : " pending");
    }
    EXPECT_EQ(onboarding_.asked.back(), "UltimateAttackButtonTutorial");
}

// Follows the credited 25 s up to readiness: 99 updates of 0.05 s add 4.95, giving 29.95, still
// short of 30. The last 0.06 s brings it to 30.01.
TEST_F(TutorialRechargeTest, TheShortRechargeIsReadyAfterTheTutorialTime) {
    Enter(1);
    const float recharge = UltimateNumbers::RechargeTime(captainConfig_, perks_, upgrades_, units_);
    // 25 of 30 seconds, the fill level right after entering the level.
    EXPECT_NEAR(Elapsed() / recharge, 5.0f / 6.0f, 1e-4f);
    for (int i = 0; i < 99; ++i)
        timer_.Update(0.05f);
    EXPECT_LT(Elapsed(), recharge);
    timer_.Update(0.06f);
    EXPECT_GE(Elapsed(), recharge);
}

// Focus by tap: a camera at the origin looking down +z, enemies as spheres ahead of it.
class FocusTest : public ::testing::Test, protected CrewWorld {
protected:
    static constexpr int kEnemyLayer = 9;

    FocusTest() {
        engine::GameObject& cameraObject = runtime.CreateGameObject("Camera");
        camera_ = &cameraObject.AddComponent<engine::Camera>();
        camera_->SetScreen(&screen_);
        contexts.meta().ReplaceMainCamera(
            engine::Ref<engine::Camera>(*camera_),
            engine::Ref<engine::Transform>(cameraObject, &cameraObject.transform()));
        // The flag is set on the fixture's config, which the FocusOff case switches off after
        // Init; the system has to see the value at the time of the tap.
        unitsConfig_.tapToFocus = true;
        // The mask has only the bit of layer 9 set, so colliders on other layers are out of the
        // ray's reach. The lambda reads pointer_ at the time of the call, so TapAt can move it
        // between runs.
        tap_->Init(unitsConfig_, world_, 1u << kEnemyLayer, [this] { return pointer_; });
    }

    GameEntity& Target(glm::vec3 position, int layer = kEnemyLayer, bool trigger = false) {
        GameEntity& enemy = Enemy(position);
        engine::GameObject& object = *enemy.sceneObject().instance.Get();
        object.SetLayer(layer);
        object.AddComponent<engine::SphereCollider>().isTrigger = trigger;
        // No physics step runs in these tests, so the new collider has to be synchronised by hand
        // before a ray can meet it at its transform's position.
        world_.SyncTransforms();
        return enemy;
    }
    // A unit that already remembers the enemy with the given entity id; tests watch whether a tap
    // wipes that memory.
    GameEntity& Unit(int remembered) {
        GameEntity& unit = Placed("Unit", {0, 0, 0});
        unit.AddUnit(std::make_shared<UnitConfig>());
        unit.AddCombatTarget(remembered);
        return unit;
    }
    // Projects the world point to the screen so that tests can aim at positions. Pointer and press
    // carry the same point, and pointer_ must be set before Run(). The press is destroyed
    // afterwards, so each tap brings a fresh one.
    void TapAt(glm::vec3 world) {
        const glm::vec3 screen = camera_->WorldToScreenPoint(world);
        pointer_ = {screen.x, screen.y};
        InputEntity* press = contexts.input().CreateEntity();
        press->AddPressed(InputPressDetails{pointer_, pointer_, 0.0f, true});
        tap_->Run();
        press->Destroy();
    }
    GameEntity* Focused() { return contexts.game().focusedCombatTargetEntity(); }

    engine::Screen screen_{1080, 1920, 420.0f};
    engine::Camera* camera_ = nullptr;
    engine::PhysicsWorld& world_ = engine::PhysicsWorld::Of(runtime);
    glm::vec2 pointer_{};
    std::unique_ptr<TargetEnemyOnTapSystem> tap_ = ecs::MakeReactiveSystem<TargetEnemyOnTapSystem>(contexts);
};

TEST_F(FocusTest, ATapFocusesASecondReleasesAndClearsRememberedTargets) {
    GameEntity& first = Target({0, 0, 10});
    GameEntity& second = Target({3, 0, 10});
    // Remembers the second enemy, not the one tapped first, so the memory can be told apart from
    // the focus.
    GameEntity& unit = Unit(second.entityId().value);
    TapAt({0, 0, 10});
    EXPECT_EQ(Focused(), &first);
    // Another enemy moves the focus and keeps what units remember.
    TapAt({3, 0, 10});
    EXPECT_EQ(Focused(), &second);
    EXPECT_FALSE(first.isFocusedCombatTarget());
    EXPECT_TRUE(unit.hasCombatTarget());
    // The focused one again: released, and every unit chooses afresh.
    TapAt({3, 0, 10});
    EXPECT_EQ(Focused(), nullptr);
    EXPECT_FALSE(unit.hasCombatTarget());
}

// Enemies in the content detect the ship with trigger volumes; a tap must find those too.
TEST_F(FocusTest, ATapFindsAnEnemyWhoseColliderIsATrigger) {
    GameEntity& enemy = Target({0, 0, 10}, kEnemyLayer, true);
    TapAt({0, 0, 10});
    EXPECT_EQ(Focused(), &enemy);
}

// Each case spoils one condition of a tap that would otherwise focus the enemy. Besides leaving
// the focus empty, the tap must not take the release path, which would clear the unit's remembered
// target.
TEST_F(FocusTest, TapsThatCannotFocusChangeNothing) {
    enum class Why { NotGameplay, FocusOff, OnNothing, OnADeadEnemy, OtherLayer, BeyondTheRay };
    for (Why why : {Why::NotGameplay, Why::FocusOff, Why::OnNothing, Why::OnADeadEnemy, Why::OtherLayer,
                    Why::BeyondTheRay}) {
        // Undoes what the NotGameplay and FocusOff cases changed; otherwise the later cases would
        // pass for the wrong reason.
        contexts.meta().ReplaceGameState(GameState::Gameplay, GameState::PreGameplay);
        unitsConfig_.tapToFocus = true;
        // Depth 120 and depth 10 lie on the same line of sight and project to the same screen
        // point, so distance is all that differs.
        const float depth = why == Why::BeyondTheRay ? 120.0f : 10.0f;
        GameEntity& enemy = Target({0, 0, depth}, why == Why::OtherLayer ? kEnemyLayer + 1 : kEnemyLayer);
        GameEntity& unit = Unit(enemy.entityId().value);
        if (why == Why::NotGameplay)
            contexts.meta().ReplaceGameState(GameState::GameOver, GameState::Gameplay);
        if (why == Why::FocusOff)
            unitsConfig_.tapToFocus = false;
        if (why == Why::OnADeadEnemy)
            enemy.isDead(true);
        // The empty spot is 8 units beside the enemy at the same depth.
        TapAt(why == Why::OnNothing ? glm::vec3(8, 0, 10) : glm::vec3(0, 0, depth));
        EXPECT_EQ(Focused(), nullptr) << static_cast<int>(why);
        EXPECT_TRUE(unit.hasCombatTarget()) << static_cast<int>(why);
        // Takes the collider out of the scene along with the entity, then synchronises, so the
        // next case's ray cannot hit a leftover enemy.
        enemy.sceneObject().instance.Get()->SetActive(false);
        enemy.Destroy();
        unit.Destroy();
        world_.SyncTransforms();
    }
}

} // namespace
} // namespace Ostrel
