/*
 * Runs the crew's combat behaviours frame by frame: plain attacks, sharpshooter bursts, cook heals
 * and bomber areas. One fixture holds the real services and four behaviour systems; Frame()
 * advances the clock, lets due timers fire and then executes the behaviours in a fixed order. A
 * shot appears as an entity with AttackRequest, and tests read its count, damage and target rather
 * than any health lost by enemies. Range is measured from the ship but the nearest enemy from the
 * unit, so positions in the tests are chosen to keep the two apart.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/Combat/Systems/CombatSystems.h"
#include "Sources/Features/Enemies/EnemyTypes.h"
#include "Sources/Features/EntityId/Systems/EntityIdAssignSystem.h"
#include "Sources/Features/Perks/Services/PerksService.h"
#include "Sources/Features/Resources/Services/PersistentResourcesService.h"
#include "Sources/Features/Shop/ItemConfig.h"
#include "Sources/Features/Timer/Services/TimerService.h"
#include "Sources/Features/Timer/Systems/TimerSystem.h"
#include "Sources/Features/Units/Services/UnitsService.h"
#include "Sources/Features/Units/Systems/UnitAttackSystems.h"
#include "Sources/Generated/Game/GameMatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Ostrel {
namespace {

// Fifty frames make a second, which turns the frame counts below into times: Frames(30) is 0.6 s.
constexpr float kFrame = 0.02f;

// World with a ship of range 10, a captain at full health and no crew or enemies yet. Systems and
// services are handed one another in their constructors, so the declaration order of the members
// matters.
class UnitAttackTest : public ::testing::Test {
protected:
    UnitAttackTest() {
        runtime_.log().AddSink(logSink_);
        // Comes before the first entity is created, so that the ship, the captain and all that
        // follows carry the ids by which targets are compared.
        assign_.Initialize();
        timer_.Start();
        timers_.Init(timer_, runtime_.log());
        for (UnitBehaviourSystem* system : behaviours())
            system->combat().Init(unitsConfig_, units_, perks_, timer_, nullptr, runtime_.log());
        // Only the sharpshooter needs the timer service: its bullets leave later than the decision
        // to fire.
        sharpshooterSystem_.Init(timerService_);
        ship_ = &Placed("Ship", {0, 0, 0});
        ship_->isShip(true);
        ship_->AddRange(10.0f);
        captain_ = &Placed("Captain", {0, 0, 0});
        captain_->isCaptain(true);
        captain_->AddMaxHealth(100);
        captain_->AddHealth(100);
        enemyKind_->health = 100;
        contexts_.meta().ReplaceGameState(GameState::Gameplay, GameState::PreGameplay);
    }

    // Order of execution within a frame, also used to give each system the same combat setup. A
    // new behaviour has to be listed here to be initialised and run.
    std::vector<UnitBehaviourSystem*> behaviours() {
        return {&attack_, &sharpshooterSystem_, &cookSystem_, &bomberSystem_};
    }

    GameEntity& Placed(const char* name, glm::vec3 position) {
        engine::GameObject& object = runtime_.CreateGameObject(name);
        object.transform().SetPosition(position);
        GameEntity* entity = contexts_.game().CreateEntity();
        entity->AddTransform(engine::Ref<engine::Transform>(object, &object.transform()));
        return *entity;
    }

    static void Move(GameEntity& entity, glm::vec3 position) {
        entity.transform().instance.Get()->SetPosition(position);
    }

    // defaultLogic tells whether the plain attack system may shoot for this unit. Specialists are
    // created with false, so that their shots come from their own system and are not doubled by
    // attack_.
    GameEntity& Crew(const std::shared_ptr<SpecializationConfig>& specialization, float attackSpeed = 1.0f,
                     int power = 10, SpeciesType species = SpeciesType::Frog, glm::vec3 position = {0, 0, 0},
                     bool defaultLogic = true) {
        auto config = std::make_shared<UnitConfig>();
        config->defaultAttackLogic = defaultLogic;
        config->specialization = specialization;
        unitKinds_.push_back(config);
        GameEntity& unit = Placed("Unit", position);
        unit.AddUnit(config);
        unit.AddSpecies(species);
        unit.AddAttackPower(power);
        unit.AddAttackSpeed(attackSpeed);
        unit.AddSpecialization(specialization);
        return unit;
    }
    GameEntity& Plain(float attackSpeed = 1.0f, int power = 10, glm::vec3 position = {0, 0, 0}) {
        return Crew(plain_, attackSpeed, power, SpeciesType::Frog, position);
    }

    GameEntity& Enemy(glm::vec3 position) {
        GameEntity& enemy = Placed("Enemy", position);
        enemy.AddEnemy(enemyKind_);
        enemy.AddMaxHealth(enemyKind_->health);
        enemy.AddHealth(enemyKind_->health);
        return enemy;
    }

    // The default species matches that of Crew(), so a perk applies to the fixture's units unless
    // a test names another species.
    void Perk(PerkType type, float bonus, SpeciesType species = SpeciesType::Frog) {
        auto perk = std::make_shared<UnitPerkConfig>();
        perk->perkType = type;
        perk->bonus = bonus;
        perk->species = species;
        auto item = std::make_shared<ItemConfig>();
        item->perkConfig = perk;
        contexts_.game().CreateEntity()->AddActivePerk(item);
        items_.push_back(item);
    }

    // Timers run before behaviours, so a timer scheduled by a behaviour can fire in the next frame
    // at the earliest. Step() may grant several fixed steps for one delta, or none, hence the
    // loop.
    void Frame(float delta = kFrame) {
        timer_.Update(delta);
        while (timer_.Step())
            timers_.Execute();
        for (UnitBehaviourSystem* system : behaviours())
            system->Execute();
    }
    void Frames(int count, float delta = kFrame) {
        for (int i = 0; i < count; ++i)
            Frame(delta);
    }
    // Requests stay in the context until ClearShots() destroys them, so counts add up over the
    // frames of a test.
    std::vector<GameEntity*> Shots() {
        return contexts_.game().GetGroup(GameMatcher::AttackRequest()).GetEntities();
    }
    std::size_t ShotCount() { return Shots().size(); }
    void ClearShots() {
        for (GameEntity* shot : Shots())
            shot->Destroy();
    }
    // The target of the newest shot, by creation: a group's order is not the order of creation.
    int TargetOfLastShot() {
        GameEntity* newest = nullptr;
        for (GameEntity* shot : Shots())
            if (newest == nullptr || shot->creationIndex() > newest->creationIndex())
                newest = shot;
        return newest != nullptr ? newest->attackRequest().data.targetID : -1;
    }

    engine::Runtime runtime_;
    std::shared_ptr<engine::RecordingLogSink> logSink_ = std::make_shared<engine::RecordingLogSink>();
    Contexts contexts_;
    EntityIdAssignSystem assign_{contexts_};
    FrameTimer timer_{runtime_.time()};
    TimerService timerService_{contexts_, timer_};
    TimerSystem timers_{contexts_};
    UnitsConfig unitsConfig_;
    PersistentResourcesService persistent_{contexts_};
    engine::Random random_{7};
    UnitsService units_{contexts_, unitsConfig_, [](UnlockableFeatureType) { return true; }, persistent_,
                        random_};
    PerksService perks_{contexts_};
    UnitAttackSystem attack_{contexts_};
    SharpshooterSystem sharpshooterSystem_{contexts_};
    CookSystem cookSystem_{contexts_};
    BomberSystem bomberSystem_{contexts_};
    std::shared_ptr<EmptySpecializationConfig> plain_ = std::make_shared<EmptySpecializationConfig>();
    std::shared_ptr<EnemyConfig> enemyKind_ = std::make_shared<EnemyConfig>();
    std::vector<std::shared_ptr<UnitConfig>> unitKinds_;
    std::vector<std::shared_ptr<ItemConfig>> items_;
    GameEntity* ship_ = nullptr;
    GameEntity* captain_ = nullptr;
};

// 1.3 x 5 = 6.5 becomes 7. The 1.1 x 10 case pins the precision: 1.1f is slightly more than 1.1,
// but the product rounds to exactly 11 in float. Computed in double it would stay a hair above 11
// and round up to 12.
TEST(UnitShotDamageTest, RoundsUpInSinglePrecision) {
    struct Case {
        float multiplier;
        int power;
        int damage;
    };
    for (const Case& c : {Case{1.3f, 5, 7}, Case{1.1f, 10, 11}, Case{1.0f, 5, 5}, Case{2.0f, 0, 0}})
        EXPECT_EQ(UnitShotDamage(c.multiplier, c.power), c.damage) << c.multiplier << " x " << c.power;
}

TEST_F(UnitAttackTest, TheIntervalFollowsSpeedBardsAndTheSpeciesPerk) {
    struct Case {
        const char* name;
        bool bard;
        float perk;
        float interval;
    };
    auto bard = std::make_shared<BardConfig>();
    bard->attackSpeedBonus = 0.5f;
    for (const Case& c : {Case{"plain", false, 0.0f, 0.5f}, Case{"a bard", true, 0.0f, 1.0f / 3.0f},
                          Case{"a bard and a perk of 2", true, 2.0f, 1.0f / 6.0f}}) {
        // Also destroys the entities behind ship_ and captain_, so both pointers must be set again
        // before a frame runs. The game state lives in the meta context and survives.
        contexts_.game().DestroyAllEntities();
        ship_ = &Placed("Ship", {0, 0, 0});
        ship_->isShip(true);
        ship_->AddRange(10.0f);
        captain_ = &Placed("Captain", {0, 0, 0});
        captain_->isCaptain(true);
        GameEntity& unit = Plain(2.0f);
        // The bard only lends its bonus; with default logic off it does not act as a second
        // shooter.
        if (c.bard)
            Crew(bard, 2.0f).unit().config->defaultAttackLogic = false;
        if (c.perk > 0.0f)
            Perk(PerkType::UnitSpeedBoost, c.perk);
        // Starts the cooldown now. No enemy exists in this test, so no shot can move the timestamp
        // while the interval is being measured.
        unit.ReplaceLastAttackTimestamp(timer_.ScaledTime());
        const float start = timer_.ScaledTime();
        // Checks millisecond by millisecond up to 2 ms before the interval ends. The four frames
        // after the loop step clearly past it, so float error at the boundary cannot decide the
        // result.
        while (timer_.ScaledTime() < start + c.interval - 0.002f) {
            EXPECT_FALSE(attack_.combat().CooldownPassed(unit)) << c.name;
            Frame(0.001f);
        }
        Frames(4, 0.001f);
        EXPECT_TRUE(attack_.combat().CooldownPassed(unit)) << c.name;
    }
}

// The first shot needs no wait and falls in frame 1, at 0.02 s; the others follow about 0.5 s
// apart, near 0.52, 1.02 and 1.52. A fifth would be due at 2.02 s, just after the last frame.
TEST_F(UnitAttackTest, APlainUnitShootsOnceEveryInterval) {
    Plain(2.0f);
    Enemy({5, 0, 0});
    Frames(100); // two seconds
    EXPECT_EQ(ShotCount(), 4u);
}

TEST_F(UnitAttackTest, TheDamagePerkCountsForItsSpeciesOnly) {
    struct Case {
        const char* name;
        SpeciesType perkSpecies;
        float bonus;
        int power;
        int damage;
    };
    for (const Case& c :
         {Case{"no perk", SpeciesType::None, 0.0f, 5, 5}, Case{"1.3 on 5", SpeciesType::Frog, 1.3f, 5, 7},
          Case{"1.1 on 10", SpeciesType::Frog, 1.1f, 10, 11},
          Case{"another species", SpeciesType::Duck, 1.3f, 5, 5}}) {
        // Clears the last case's perk, so that bonuses do not pile up across cases.
        for (GameEntity* perk : contexts_.game().GetGroup(GameMatcher::ActivePerk()).GetEntities())
            perk->Destroy();
        ClearShots();
        if (c.bonus > 0.0f)
            Perk(PerkType::UnitDamageBoost, c.bonus, c.perkSpecies);
        GameEntity& unit = Plain(1.0f, c.power);
        Enemy({5, 0, 0});
        Frame();
        ASSERT_EQ(ShotCount(), 1u) << c.name;
        EXPECT_EQ(Shots().front()->attackRequest().data.damage, c.damage) << c.name;
        // A dead unit no longer shoots, which keeps the next case at a single shot. The enemies
        // stay, but only the damage is compared.
        unit.isDead(true);
    }
}

// An enemy at 10.5 lies beyond the range of 10. Since searching in vain sets no timestamp, the
// unit is ready at once when a target shows up; a cooldown started by the search would delay that
// shot. The range includes its edge.
TEST_F(UnitAttackTest, NothingInRangeMeansNoShotAndNoCooldown) {
    GameEntity& unit = Plain();
    Enemy({10.5f, 0, 0});
    Frames(5);
    EXPECT_EQ(ShotCount(), 0u);
    EXPECT_FALSE(unit.hasLastAttackTimestamp());
    // At exactly the ship's range the enemy is shot in the frame it arrives.
    GameEntity& edge = Enemy({0, 10, 0});
    Frame();
    ASSERT_EQ(ShotCount(), 1u);
    EXPECT_EQ(TargetOfLastShot(), edge.entityId().value);
}

// Three ways to lose a target, each followed by a switch to the only enemy left. The remembered id
// may belong to an entity that no longer exists, as in IsDestroyed, so it has to be looked up
// again before use.
TEST_F(UnitAttackTest, TheRememberedTargetIsKeptUntilItIsNoLongerValid) {
    enum class Loss { Dies, IsDestroyed, LeavesRange };
    for (Loss loss : {Loss::Dies, Loss::IsDestroyed, Loss::LeavesRange}) {
        contexts_.game().DestroyAllEntities();
        ship_ = &Placed("Ship", {0, 0, 0});
        ship_->isShip(true);
        ship_->AddRange(10.0f);
        captain_ = &Placed("Captain", {0, 0, 0});
        captain_->isCaptain(true);
        // The unit sits at the far end of the ship; the first choice is the nearest to the unit.
        GameEntity& unit = Plain(50.0f, 10, {8, 0, 0});
        GameEntity& first = Enemy({7, 0, 0});
        GameEntity& far = Enemy({-9, 0, 0});
        Frame();
        ASSERT_EQ(TargetOfLastShot(), first.entityId().value);
        // A nearer enemy does not steal the remembered target.
        GameEntity& nearer = Enemy({8, 0.5f, 0});
        Frame();
        EXPECT_EQ(TargetOfLastShot(), first.entityId().value);
        nearer.isDead(true);
        switch (loss) {
        case Loss::Dies:
            first.isDead(true);
            break;
        case Loss::IsDestroyed:
            first.Destroy();
            break;
        case Loss::LeavesRange:
            // Still the nearest to the unit, but out of the ship's range.
            Move(first, {10.5f, 0, 0});
            break;
        }
        Frame();
        EXPECT_EQ(TargetOfLastShot(), far.entityId().value) << static_cast<int>(loss);
        // The replacement is also stored as the new remembered target, not just shot at once.
        EXPECT_EQ(unit.combatTarget().entityID, far.entityId().value);
    }
}

// Focus is a preference laid over the unit's own memory. The shot goes to the focused enemy while
// CombatTarget keeps the id of the remembered one, so the unit can return to it without a new
// search.
TEST_F(UnitAttackTest, TheFocusedEnemyWinsWithoutErasingTheRememberedOne) {
    GameEntity& unit = Plain(50.0f);
    GameEntity& remembered = Enemy({2, 0, 0});
    GameEntity& focused = Enemy({9, 0, 0});
    Frame();
    ASSERT_EQ(TargetOfLastShot(), remembered.entityId().value);
    focused.isFocusedCombatTarget(true);
    Frame();
    EXPECT_EQ(TargetOfLastShot(), focused.entityId().value);
    EXPECT_EQ(unit.combatTarget().entityID, remembered.entityId().value);
    // Out of range the focus is not preferred; once it dies the remembered target comes back.
    Move(focused, {11, 0, 0});
    Frame();
    EXPECT_EQ(TargetOfLastShot(), remembered.entityId().value);
    Move(focused, {9, 0, 0});
    Frame();
    EXPECT_EQ(TargetOfLastShot(), focused.entityId().value);
    focused.isDead(true);
    Frame();
    EXPECT_EQ(TargetOfLastShot(), remembered.entityId().value);
}

// All three enemies are 3 away, so distance cannot decide and the first one found has to be kept.
// Accepting equal distances in the comparison would pick a later one.
TEST_F(UnitAttackTest, EquallyNearEnemiesGoToTheFirstInGroupOrder) {
    GameEntity& first = Enemy({3, 0, 0});
    Enemy({-3, 0, 0});
    Enemy({0, 3, 0});
    Plain();
    Frame();
    EXPECT_EQ(TargetOfLastShot(), first.entityId().value);
}

// GameOver is an ordinary state and stays silent, while a missing captain during Gameplay is worth
// a warning. Three frames with four behaviours make twelve occasions for it, yet the log holds
// one.
TEST_F(UnitAttackTest, OutsideGameplayOrWithoutShipOrCaptainNoUnitActs) {
    Plain();
    Enemy({5, 0, 0});
    contexts_.meta().ReplaceGameState(GameState::GameOver, GameState::Gameplay);
    Frames(3);
    EXPECT_EQ(ShotCount(), 0u);
    EXPECT_EQ(logSink_->Count(engine::LogLevel::Warning), 0u);
    contexts_.meta().ReplaceGameState(GameState::Gameplay, GameState::GameOver);
    captain_->isCaptain(false);
    Frames(3);
    EXPECT_EQ(ShotCount(), 0u);
    // Said once, not by every behaviour in every frame.
    EXPECT_EQ(logSink_->Count(engine::LogLevel::Warning), 1u);
}

// The area does not weaken the hit: 1.3 x 5 rounds up to 7, as for a plain shot. The unit is
// created with default logic off and must still fire, exactly once.
TEST_F(UnitAttackTest, ABomberShootsAnAreaAsStrongAsItsShotWhateverItsDefaultLogic) {
    auto bomber = std::make_shared<BomberConfig>();
    bomber->areaRadius = 2.5f;
    Perk(PerkType::UnitDamageBoost, 1.3f);
    Crew(bomber, 1.0f, 5, SpeciesType::Frog, {0, 0, 0}, false);
    GameEntity& target = Enemy({4, 0, 0});
    Frame();
    ASSERT_EQ(ShotCount(), 1u);
    const GameEntity& shot = *Shots().front();
    ASSERT_TRUE(shot.hasAOEAttack());
    EXPECT_FLOAT_EQ(shot.aOEAttack().range, 2.5f);
    EXPECT_EQ(shot.attackRequest().data.damage, 7);
    EXPECT_EQ(shot.attackRequest().data.targetID, target.entityId().value);
}

TEST_F(UnitAttackTest, APlainShotCarriesNoArea) {
    auto bomber = std::make_shared<BomberConfig>();
    Crew(bomber, 1.0f, 5, SpeciesType::Frog, {0, 0, 0}, false);
    Plain();
    Enemy({4, 0, 0});
    Frame();
    ASSERT_EQ(ShotCount(), 2u);
    // Counts the areas instead of checking particular shots, because the order within a group says
    // nothing about which unit fired.
    int areas = 0;
    for (GameEntity* shot : Shots())
        areas += shot->hasAOEAttack() ? 1 : 0;
    EXPECT_EQ(areas, 1);
}

TEST_F(UnitAttackTest, ASharpshooterBurstAimsEachBulletWhenItLeaves) {
    auto sharpshooter = std::make_shared<SharpshooterConfig>();
    sharpshooter->seriesBulletCount = 3;
    sharpshooter->delayBetweenBullets = 0.2f;
    GameEntity& unit = Crew(sharpshooter, 0.1f, 10, SpeciesType::Frog, {0, 0, 0}, false);
    GameEntity& first = Enemy({2, 0, 0});
    GameEntity& second = Enemy({6, 0, 0});
    Frame();
    EXPECT_EQ(ShotCount(), 0u); // the decision; the first bullet leaves at the next timer tick
    const float decision = unit.lastAttackTimestamp().value;
    std::vector<float> leaves;
    std::vector<int> targets;
    for (int i = 0; i < 40; ++i) {
        const std::size_t before = ShotCount();
        Frame();
        if (ShotCount() > before) {
            leaves.push_back(timer_.ScaledTime() - decision);
            targets.push_back(TargetOfLastShot());
            // Killed between two bullets, at the moment when a target fixed in advance would go
            // stale.
            if (leaves.size() == 1)
                first.isDead(true);
        }
    }
    ASSERT_EQ(leaves.size(), 3u);
    for (std::size_t i = 0; i < leaves.size(); ++i)
        EXPECT_NEAR(leaves[i], 0.2f * static_cast<float>(i), 0.021f) << i;
    EXPECT_EQ(targets,
              (std::vector<int>{first.entityId().value, second.entityId().value, second.entityId().value}));
    // The cooldown counts from the decision: later bullets must not move the timestamp, or a
    // longer burst would delay the next one.
    EXPECT_FLOAT_EQ(unit.lastAttackTimestamp().value, decision);
}

// Without a target the sharpshooter leaves neither timers nor a cooldown behind, so it can react
// as soon as an enemy appears. Once a burst is running and the only enemy dies, its remaining
// bullets are dropped rather than fired at a dead target.
TEST_F(UnitAttackTest, ASharpshooterWithoutTargetSchedulesNothingAndALostBulletIsNotShot) {
    auto sharpshooter = std::make_shared<SharpshooterConfig>();
    sharpshooter->seriesBulletCount = 3;
    sharpshooter->delayBetweenBullets = 0.2f;
    GameEntity& unit = Crew(sharpshooter, 0.1f, 10, SpeciesType::Frog, {0, 0, 0}, false);
    Frames(3);
    EXPECT_TRUE(contexts_.game().GetGroup(GameMatcher::Timer()).GetEntities().empty());
    EXPECT_FALSE(unit.hasLastAttackTimestamp());
    GameEntity& only = Enemy({2, 0, 0});
    // One frame for the decision and one for the timer that releases the first bullet.
    Frames(2);
    ASSERT_EQ(ShotCount(), 1u);
    only.isDead(true);
    // 0.6 s, longer than the 0.4 s the two remaining bullets would need.
    Frames(30);
    EXPECT_EQ(ShotCount(), 1u);
}

// The pending bullets outlive the entity that ordered them, so when they come due they must notice
// that the shooter is gone. The enemy stays alive and in range, so a missing target cannot explain
// the silence.
TEST_F(UnitAttackTest, ABurstOfARemovedUnitIsNeverShot) {
    auto sharpshooter = std::make_shared<SharpshooterConfig>();
    sharpshooter->seriesBulletCount = 3;
    sharpshooter->delayBetweenBullets = 0.2f;
    GameEntity& unit = Crew(sharpshooter, 0.1f, 10, SpeciesType::Frog, {0, 0, 0}, false);
    Enemy({2, 0, 0});
    Frames(2);
    ASSERT_EQ(ShotCount(), 1u);
    unit.Destroy();
    Frames(30);
    EXPECT_EQ(ShotCount(), 1u);
}

// The first heal is due a full second after the cook starts, not at once: 85 + 10 = 95. The second
// would reach 105 and is cut to the maximum of 100.
TEST_F(UnitAttackTest, ACookHealsOneIntervalAfterItStartsAndNeverAboveTheMaximum) {
    auto cook = std::make_shared<CookConfig>();
    cook->healAmount = 10;
    cook->delayBetweenHeals = 1.0f;
    Crew(cook, 1.0f, 0, SpeciesType::Frog, {0, 0, 0}, false);
    captain_->ReplaceHealth(85);
    Frames(49); // 0.98 s after the cook's first frame
    EXPECT_EQ(captain_->health().value, 85);
    Frames(3);
    EXPECT_EQ(captain_->health().value, 95);
    // Another 1.2 s, enough for the second heal but not for a third.
    Frames(60);
    EXPECT_EQ(captain_->health().value, 100);
    EXPECT_EQ(ShotCount(), 0u);
}

// The captain is already at 100, so the heal changes no value, yet the component has to be
// replaced all the same: listeners on Health are told by that event.
TEST_F(UnitAttackTest, AHealAtFullHealthIsStillHeard) {
    auto cook = std::make_shared<CookConfig>();
    cook->healAmount = 10;
    cook->delayBetweenHeals = 0.5f;
    Crew(cook, 1.0f, 0, SpeciesType::Frog, {0, 0, 0}, false);
    // Created after the captain got its health, so it collects nothing but what the heal causes.
    // Frames(30) is 0.6 s, room for one heal at 0.5 s.
    auto collector = contexts_.game().CreateCollector(GameMatcher::Health(), ecs::GroupEvent::Added);
    Frames(30);
    EXPECT_EQ(captain_->health().value, 100);
    EXPECT_EQ(collector->count(), 1u);
}

// At zero health a captain is lost even while the Dead flag is still missing. A heal in that gap
// would lift it to 10, and the death check would then find a living captain.
TEST_F(UnitAttackTest, ACookCannotLiftACaptainAtZeroBeforeTheDeathIsSeen) {
    auto cook = std::make_shared<CookConfig>();
    cook->healAmount = 10;
    cook->delayBetweenHeals = 0.5f;
    Crew(cook, 1.0f, 0, SpeciesType::Frog, {0, 0, 0}, false);
    // 0.4 s, so the first heal is still pending when health drops to zero.
    Frames(20);
    captain_->ReplaceHealth(0);
    // Frames without a death check in between: the heal comes due before Dead is set.
    Frames(30);
    EXPECT_EQ(captain_->health().value, 0);
    auto death = ecs::MakeReactiveSystem<DestroyByHealthSystem>(contexts_);
    // The death system is created only now and has not seen the earlier change; writing the same
    // zero again gives it an event to react to.
    captain_->ReplaceHealth(0);
    death->Run();
    EXPECT_TRUE(captain_->isDead());
}

} // namespace
} // namespace Ostrel
