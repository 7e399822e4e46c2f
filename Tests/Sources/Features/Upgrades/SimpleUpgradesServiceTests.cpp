#include "Engine/Core/Runtime.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Upgrades/Services/SimpleUpgradesService.h"

#include <gtest/gtest.h>

namespace Ostrel {
namespace {

class SimpleUpgradesTest : public ::testing::Test {
protected:
    SimpleUpgradesTest() {
        runtime.log().AddSink(logSink);
        config.health = {{10.0f, 30}, {2.5f, 60}, {3.5f, 120}};
        config.attackSpeed = {{0.15f, 30}};
    }

    engine::Runtime runtime;
    std::shared_ptr<engine::RecordingLogSink> logSink = std::make_shared<engine::RecordingLogSink>();
    Contexts contexts;
    SimpleUpgradesConfig config;
    SimpleUpgradesService service{contexts, config, runtime.log()};
};

TEST_F(SimpleUpgradesTest, LevelsGiveTheirRowsBonusAndTheNextRowsPrice) {
    struct Case {
        int level;
        int price;
        int bonus;
        bool maxed;
    };
    for (const Case& c :
         {Case{-1, 30, 0, false}, Case{0, 60, 10, false}, Case{1, 120, 2, false}, Case{2, 0, 4, true}}) {
        contexts.meta().ReplaceSimpleUpgradeMaxHealth(c.level);
        EXPECT_EQ(service.GetHealthPrice(), c.price) << c.level;
        EXPECT_EQ(service.GetHealthBonus(), c.bonus) << c.level;
        EXPECT_EQ(service.IsHealthMaxed(), c.maxed) << c.level;
    }
}

TEST_F(SimpleUpgradesTest, AMissingLevelReadsMinusOneAndATrackWithoutRowsIsMaxed) {
    EXPECT_EQ(service.GetHealthBonus(), 0);
    EXPECT_EQ(service.GetHealthPrice(), 30);
    EXPECT_TRUE(service.IsDamageMaxed());
    EXPECT_EQ(service.GetDamagePrice(), 0);
    EXPECT_EQ(service.GetDamageBonus(), 0);
}

TEST_F(SimpleUpgradesTest, AttackSpeedBonusesStayFractional) {
    contexts.meta().ReplaceSimpleUpgradeAttackSpeed(0);
    EXPECT_FLOAT_EQ(service.GetAttackSpeedBonus(), 0.15f);
}

TEST_F(SimpleUpgradesTest, AStoredLevelOutsideTheTrackIsClampedAndLoggedOnce) {
    contexts.meta().ReplaceSimpleUpgradeMaxHealth(7);
    EXPECT_EQ(service.GetHealthBonus(), 4);
    EXPECT_TRUE(service.IsHealthMaxed());
    contexts.meta().ReplaceSimpleUpgradeBaseDamage(3);
    EXPECT_EQ(service.GetDamageBonus(), 0);
    EXPECT_EQ(logSink->Count(engine::LogLevel::Warning), 2u) << "once per track";
    service.GetHealthBonus();
    EXPECT_EQ(logSink->Count(engine::LogLevel::Warning), 2u);
}

} // namespace
} // namespace Ostrel
