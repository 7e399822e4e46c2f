/*
 * Checks how the service turns a stored level into a bonus, a price and a maxed flag, with a
 * recording log for its warnings. A level is the index of the last row bought, so the bonus comes
 * from that row and the price from the one after it.
 */
#include "Engine/Core/Runtime.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Upgrades/Services/SimpleUpgradesService.h"

#include <gtest/gtest.h>

namespace Ostrel {
namespace {

class SimpleUpgradesTest : public ::testing::Test {
protected:
    SimpleUpgradesTest() {
        runtime_.log().AddSink(logSink_);
        // The halves pin down the rounding: 2.5 has to read 2 and 3.5 has to read 4, which is
        // rounding half to even. Truncation would give 2 and 3, rounding half up 3 and 4.
        config_.health = {{10.0f, 30}, {2.5f, 60}, {3.5f, 120}};
        config_.attackSpeed = {{0.15f, 30}};
    }

    engine::Runtime runtime_;
    std::shared_ptr<engine::RecordingLogSink> logSink_ = std::make_shared<engine::RecordingLogSink>();
    Contexts contexts_;
    SimpleUpgradesConfig config_;
    SimpleUpgradesService service_{contexts_, config_, runtime_.log()};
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
        contexts_.meta().ReplaceSimpleUpgradeMaxHealth(c.level);
        EXPECT_EQ(service_.GetHealthPrice(), c.price) << c.level;
        EXPECT_EQ(service_.GetHealthBonus(), c.bonus) << c.level;
        EXPECT_EQ(service_.IsHealthMaxed(), c.maxed) << c.level;
    }
}

TEST_F(SimpleUpgradesTest, AMissingLevelReadsMinusOneAndATrackWithoutRowsIsMaxed) {
    // No level component has been set in this test, so the service has to fall back to -1: no
    // bonus and the first row's price.
    EXPECT_EQ(service_.GetHealthBonus(), 0);
    EXPECT_EQ(service_.GetHealthPrice(), 30);
    EXPECT_TRUE(service_.IsDamageMaxed());
    EXPECT_EQ(service_.GetDamagePrice(), 0);
    EXPECT_EQ(service_.GetDamageBonus(), 0);
}

TEST_F(SimpleUpgradesTest, AttackSpeedBonusesStayFractional) {
    contexts_.meta().ReplaceSimpleUpgradeAttackSpeed(0);
    EXPECT_FLOAT_EQ(service_.GetAttackSpeedBonus(), 0.15f);
}

TEST_F(SimpleUpgradesTest, AStoredLevelOutsideTheTrackIsClampedAndLoggedOnce) {
    // Three rows end at level 2, so 7 is read as 2 and gives the rounded 3.5 of the last row.
    contexts_.meta().ReplaceSimpleUpgradeMaxHealth(7);
    EXPECT_EQ(service_.GetHealthBonus(), 4);
    EXPECT_TRUE(service_.IsHealthMaxed());
    // The damage track has no rows, so the level falls back to no bonus at all and adds the second
    // warning.
    contexts_.meta().ReplaceSimpleUpgradeBaseDamage(3);
    EXPECT_EQ(service_.GetDamageBonus(), 0);
    EXPECT_EQ(logSink_->Count(engine::LogLevel::Warning), 2u) << "once per track";
    service_.GetHealthBonus();
    EXPECT_EQ(logSink_->Count(engine::LogLevel::Warning), 2u);
}

} // namespace
} // namespace Ostrel
