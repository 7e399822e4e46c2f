/*
 * Tests the queries about the crew: the price of a random unit, the bonuses of living specialists,
 * the random draw, and the merge families. Spawn() puts units straight into the game context, and
 * the service answers from whatever entities exist when it is asked. The last test leaves the
 * service aside and checks how UpgradeUnitSystem turns a bought level into attack power and a
 * specialization.
 */
#include "Engine/Core/Random.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Resources/Services/PersistentResourcesService.h"
#include "Sources/Features/Units/Services/UnitsService.h"
#include "Sources/Features/Units/Systems/UnitsSystems.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Ostrel {
namespace {

// The template path is made from the ID, so each unit has a distinct key when draws are counted. A
// null specialization is allowed and used by one of the price cases.
std::shared_ptr<UnitConfig> Unit(int id, std::shared_ptr<SpecializationConfig> specialization) {
    auto unit = std::make_shared<UnitConfig>();
    unit->ID = id;
    unit->templateId = "Templates/Units/" + std::to_string(id);
    unit->specialization = std::move(specialization);
    return unit;
}

class UnitsServiceTest : public ::testing::Test {
protected:
    UnitsServiceTest() {
        bard_->attackSpeedBonus = 0.5f;
        mate_->ultimateSpeedBonus = 0.25f;
        // The crew's weight picks the price by index, from 10 for an empty crew up to the last
        // entry, 30.
        config_.randomUnitPrices = {10, 12, 15, 20, 30};
        config_.randomUnitTemplates = {{frog_, false, UnlockableFeatureType::Empty},
                                       {duck_, true, UnlockableFeatureType::Duck}};
        // frog_ and duck_ share the bottom level and the bard unit stands above them. mateUnit_ is
        // in no family and serves only the crew tests.
        config_.merging = {MergingList{{EvolutionLevel{{frog_, duck_}}, EvolutionLevel{{bardUnit_}}}}};
    }

    // Pass false to leave the specialization off, so that a system under test has to add it.
    // Otherwise the unit's own is attached, even when it is null.
    GameEntity& Spawn(const std::shared_ptr<UnitConfig>& unit, bool withCurrentSpecialization = true) {
        GameEntity* entity = contexts_.game().CreateEntity();
        entity->AddUnit(unit);
        if (withCurrentSpecialization)
            entity->AddSpecialization(unit->specialization);
        return *entity;
    }

    Contexts contexts_;
    std::shared_ptr<EmptySpecializationConfig> plain_ = std::make_shared<EmptySpecializationConfig>();
    std::shared_ptr<BardConfig> bard_ = std::make_shared<BardConfig>();
    std::shared_ptr<ChiefmateConfig> mate_ = std::make_shared<ChiefmateConfig>();
    std::shared_ptr<UnitConfig> frog_ = Unit(1, plain_);
    std::shared_ptr<UnitConfig> duck_ = Unit(2, plain_);
    std::shared_ptr<UnitConfig> bardUnit_ = Unit(3, bard_);
    std::shared_ptr<UnitConfig> mateUnit_ = Unit(4, mate_);
    UnitsConfig config_;
    // Read by the lambda given to service_ at every call, so a test can unlock a feature later on
    // by inserting it here.
    std::set<UnlockableFeatureType> unlocked_;
    PersistentResourcesService persistent_{contexts_};
    // A fixed seed keeps the draws the same from run to run.
    engine::Random random_{7};
    UnitsService service_{contexts_, config_,
                          [this](UnlockableFeatureType type) { return unlocked_.contains(type); },
                          persistent_, random_};
};

TEST_F(UnitsServiceTest, PriceFollowsTheWeightOfTheLivingCrew) {
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<UnitConfig>> crew;
        int price;
    };
    // A plain unit weighs 1, a bard or a unit without a specialization 3. Two plain units give
    // index 2 and price 15; a bard with a plain one gives index 4 and price 30. Ten plain units
    // would point past the five prices, so the last one holds.
    const std::vector<Case> cases{
        {"none", {}, 10},
        {"two plain", {frog_, frog_}, 15},
        {"a bard", {bardUnit_}, 20},
        {"a bard and a plain", {bardUnit_, frog_}, 30},
        {"ten", std::vector<std::shared_ptr<UnitConfig>>(10, frog_), 30},
        {"no specialization weighs three", {Unit(9, nullptr)}, 20},
    };
    for (const Case& c : cases) {
        // Clears the crew of the previous case, whose weight would otherwise be added.
        contexts_.game().DestroyAllEntities();
        for (const auto& unit : c.crew)
            Spawn(unit);
        EXPECT_EQ(service_.GetRandomUnitPrice(), c.price) << c.name;
    }
}

TEST_F(UnitsServiceTest, DeadUnitsCountForNothing) {
    Spawn(bardUnit_).isDead(true);
    Spawn(mateUnit_).isDead(true);
    // With both specialists dead the crew weighs 0, so the first price applies, and the bonuses
    // fall back to their neutral values: 1 for the multiplier and 0 for the ultimate bonus.
    EXPECT_EQ(service_.GetRandomUnitPrice(), 10);
    EXPECT_FLOAT_EQ(service_.GetAttackSpeedMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(service_.GetUltimateSpeedBonus(), 0.0f);
    Spawn(bardUnit_);
    Spawn(mateUnit_);
    // The multiplier is 1 plus the bonuses of the living bards, here 1 + 0.5, while the ultimate
    // bonus is the plain sum.
    EXPECT_FLOAT_EQ(service_.GetAttackSpeedMultiplier(), 1.5f);
    EXPECT_FLOAT_EQ(service_.GetUltimateSpeedBonus(), 0.25f);
}

// The bards are remembered between asks: every change of the crew must still show at the next ask.
TEST_F(UnitsServiceTest, TheAttackSpeedMultiplierFollowsEveryChangeOfTheCrew) {
    GameEntity& frog = Spawn(frog_);
    EXPECT_FLOAT_EQ(service_.GetAttackSpeedMultiplier(), 1.0f);
    frog.ReplaceSpecialization(bard_);
    EXPECT_FLOAT_EQ(service_.GetAttackSpeedMultiplier(), 1.5f) << "a plain unit turned bard";
    // Writes into the shared config without touching an entity, so no component change announces
    // it. The bonus has to be read at each ask, even if the list of bards is remembered. From here
    // on every bard adds 0.25.
    bard_->attackSpeedBonus = 0.25f;
    EXPECT_FLOAT_EQ(service_.GetAttackSpeedMultiplier(), 1.25f) << "a bonus changed in place";
    GameEntity& bard = Spawn(bardUnit_);
    EXPECT_FLOAT_EQ(service_.GetAttackSpeedMultiplier(), 1.5f) << "a second bard";
    frog.isDead(true);
    EXPECT_FLOAT_EQ(service_.GetAttackSpeedMultiplier(), 1.25f) << "a bard died";
    frog.isDead(false);
    EXPECT_FLOAT_EQ(service_.GetAttackSpeedMultiplier(), 1.5f) << "a bard came back";
    bard.RemoveSpecialization();
    EXPECT_FLOAT_EQ(service_.GetAttackSpeedMultiplier(), 1.25f) << "a specialization taken away";
    frog.ReplaceSpecialization(plain_);
    EXPECT_FLOAT_EQ(service_.GetAttackSpeedMultiplier(), 1.0f) << "the last bard turned plain";
    // Two changes fall between two asks: one unit becomes a bard again while another disappears.
    // The answer must include both, 1 + 0.25.
    bard.AddSpecialization(bard_);
    frog.Destroy();
    EXPECT_FLOAT_EQ(service_.GetAttackSpeedMultiplier(), 1.25f) << "a unit destroyed, a bard given back";
}

TEST_F(UnitsServiceTest, AGatedEntryIsDrawnOnlyOnceItsFeatureIsUnlocked) {
    std::map<std::string, int> drawn;
    // Only the open entry can come up while Duck is locked, so all 200 draws must give the frog's
    // template.
    for (int i = 0; i < 200; ++i)
        ++drawn[service_.GetRandomUnitTemplate()];
    EXPECT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn.begin()->first, frog_->templateId);
    unlocked_.insert(UnlockableFeatureType::Duck);
    drawn.clear();
    for (int i = 0; i < 2000; ++i)
        ++drawn[service_.GetRandomUnitTemplate()];
    ASSERT_EQ(drawn.size(), 2u);
    // Two open entries should share 2000 draws about evenly. The margin of 150 is several times
    // the normal spread of roughly 22, so it catches a skewed choice without depending on the
    // exact sequence.
    EXPECT_NEAR(drawn[duck_->templateId], 1000, 150);
}

TEST_F(UnitsServiceTest, MergeQueriesWalkTheFamiliesFromTheBottom) {
    // Units on the same evolution level can merge, even when they differ; units on different
    // levels cannot.
    EXPECT_TRUE(service_.CanMerge(frog_.get(), duck_.get()));
    EXPECT_FALSE(service_.CanMerge(frog_.get(), bardUnit_.get()));
    EXPECT_TRUE(service_.HasNextEvolution(frog_.get()));
    EXPECT_FALSE(service_.HasNextEvolution(bardUnit_.get()));
    // Stops the test on null, because the next line follows the pointer. Null is the expected
    // answer for a unit on the top level, as the last check shows.
    ASSERT_NE(service_.GetEvolutionAlternatives(frog_.get()), nullptr);
    EXPECT_EQ(service_.GetEvolutionAlternatives(frog_.get())->front(), bardUnit_);
    EXPECT_EQ(service_.GetEvolutionAlternatives(bardUnit_.get()), nullptr);
}

TEST_F(UnitsServiceTest, TheSpecializationComesFromTheHighestSetLevelAtOrBelowTheUnits) {
    auto first = std::make_shared<BardConfig>();
    auto second = std::make_shared<ChiefmateConfig>();
    frog_->upgrades = std::make_shared<UnitUpgradesConfig>();
    // The last level has no specialization of its own. A unit at level 2 therefore takes power 8
    // from that level but the specialization from level 1.
    frog_->upgrades->levels = {{{}, 0, 6, 1.5f, first}, {{}, 0, 7, 2.0f, second}, {{}, 0, 8, 2.5f, nullptr}};
    struct Case {
        int level;
        int power;
        const SpecializationConfig* specialization;
    };
    // Level -1 stands for no upgrade: the unit keeps its own attack power 5 and its own
    // specialization.
    for (const Case& c : {Case{-1, 5, plain_.get()}, Case{0, 6, first.get()}, Case{2, 8, second.get()}}) {
        contexts_.game().DestroyAllEntities();
        frog_->attackPower = 5;
        contexts_.meta().ReplaceUnitsUpgradeLevels(std::make_shared<std::unordered_map<int, int>>(
            std::unordered_map<int, int>{{frog_->ID, c.level}}));
        // Built after the old entities are gone and before the new unit appears, so that it has
        // just this one to handle.
        auto system = ecs::MakeReactiveSystem<UpgradeUnitSystem>(contexts_);
        // Spawned without a specialization, so the one checked below must come from the system.
        GameEntity& unit = Spawn(frog_, false);
        system->Run();
        EXPECT_EQ(unit.upgradeLevel().value, c.level);
        EXPECT_EQ(unit.attackPower().value, c.power) << c.level;
        EXPECT_EQ(unit.specialization().config.get(), c.specialization) << c.level;
    }
}

} // namespace
} // namespace Ostrel
