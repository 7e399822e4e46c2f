/*
 * Checks the rules for damage, healing and death on bare entities, and the curve a jumping
 * projectile follows, without any scene. CombatUtils changes the health at once, while the Dead
 * flag is set only when the death system runs, so the tests call death_->Run() wherever they
 * expect the flag. The gap between those two moments is a case of its own.
 */
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/Utils/VxEngineExtensions.h"
#include "Sources/Features/Combat/CombatUtils.h"
#include "Sources/Features/Combat/Systems/CombatSystems.h"

#include <gtest/gtest.h>

namespace Ostrel {
namespace {

class CombatRulesTest : public ::testing::Test {
protected:
    GameEntity& Fighter(int health, int maxHealth) {
        GameEntity* entity = contexts_.game().CreateEntity();
        entity->AddMaxHealth(maxHealth);
        entity->AddHealth(health);
        return *entity;
    }

    Contexts contexts_;
    // Built with the fixture, before any Fighter exists, so its collector is in place for every
    // health change the tests make.
    std::unique_ptr<DestroyByHealthSystem> death_ = ecs::MakeReactiveSystem<DestroyByHealthSystem>(contexts_);
};

TEST_F(CombatRulesTest, TwoHitsKillOnceAndAThirdDealsNothing) {
    GameEntity& enemy = Fighter(5, 5);
    struct Hit {
        int damage;
        bool applied;
        int left;
        bool dead;
    };
    // The rows are successive hits on one enemy: 5 - 3 = 2, then 2 - 3 stops at 0 and kills, then
    // the third is refused with false and changes nothing.
    for (const Hit& hit : {Hit{3, true, 2, false}, Hit{3, true, 0, true}, Hit{3, false, 0, true}}) {
        EXPECT_EQ(CombatUtils::ApplyDamage(enemy, hit.damage), hit.applied);
        death_->Run();
        EXPECT_EQ(enemy.health().value, hit.left);
        EXPECT_EQ(enemy.isDead(), hit.dead);
    }
}

TEST_F(CombatRulesTest, HealsStopAtTheMaximumAndNeverLiftTheDead) {
    GameEntity& captain = Fighter(90, 100);
    // 90 + 25 would be 115; the heal still reports success but stops at 100.
    EXPECT_TRUE(CombatUtils::Heal(captain, 25));
    EXPECT_EQ(captain.health().value, 100);
    CombatUtils::ApplyDamage(captain, 100);
    death_->Run();
    ASSERT_TRUE(captain.isDead());
    EXPECT_FALSE(CombatUtils::Heal(captain, 50));
    EXPECT_EQ(captain.health().value, 0);
    // A health replaced to a positive value by anything else does not clear Dead either.
    captain.ReplaceHealth(10);
    death_->Run();
    EXPECT_TRUE(captain.isDead());
}

TEST_F(CombatRulesTest, AHealBeforeTheDeathAtZeroIsSeenDoesNotLiftTheCaptain) {
    GameEntity& captain = Fighter(5, 100);
    CombatUtils::ApplyDamage(captain, 5);
    ASSERT_FALSE(captain.isDead());
    // Dead is not set yet, so the refusal has to come from the health being 0. If the heal went
    // through, the death system would find 50 and the killing blow would be undone.
    EXPECT_FALSE(CombatUtils::Heal(captain, 50));
    death_->Run();
    EXPECT_EQ(captain.health().value, 0);
    EXPECT_TRUE(captain.isDead());
}

TEST(JumpVectorTest, FollowsTheLineWithTheArcAbove) {
    struct Case {
        glm::vec3 up;
        float time;
        glm::vec3 expected;
    };
    const glm::vec3 from(0.0f), to(10.0f, 0.0f, 0.0f);
    // Up vectors of length 1 and 5 give the same height, so only the direction counts. A zero up
    // vector must give the plain straight line rather than a failed normalisation, and times 0 and
    // 1 must land on the end points with no arc left.
    for (const Case& c :
         {Case{{0, 1, 0}, 0.5f, {5, 3.5f, 0}}, Case{{0, 5, 0}, 0.5f, {5, 3.5f, 0}},
          Case{{0, 0, 0}, 0.5f, {5, 0, 0}}, Case{{0, 1, 0}, 0.0f, from}, Case{{0, 1, 0}, 1.0f, to}}) {
        const glm::vec3 point = VxEngineExtensions::CalcJumpVector(from, to, c.time, c.up, 2.0f);
        EXPECT_NEAR(point.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(point.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(point.z, c.expected.z, 1e-5f);
    }
}

} // namespace
} // namespace Ostrel
