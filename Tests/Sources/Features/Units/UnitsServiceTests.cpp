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
        bard->attackSpeedBonus = 0.5f;
        mate->ultimateSpeedBonus = 0.25f;
        config.randomUnitPrices = {10, 12, 15, 20, 30};
        config.randomUnitTemplates = {{frog, false, UnlockableFeatureType::Empty},
                                      {duck, true, UnlockableFeatureType::Duck}};
        config.merging = {MergingList{{EvolutionLevel{{frog, duck}}, EvolutionLevel{{bardUnit}}}}};
    }

    GameEntity& Spawn(const std::shared_ptr<UnitConfig>& unit, bool withCurrentSpecialization = true) {
        GameEntity* entity = contexts.game().CreateEntity();
        entity->AddUnit(unit);
        if (withCurrentSpecialization)
            entity->AddSpecialization(unit->specialization);
        return *entity;
    }

    Contexts contexts;
    std::shared_ptr<EmptySpecializationConfig> plain = std::make_shared<EmptySpecializationConfig>();
    std::shared_ptr<BardConfig> bard = std::make_shared<BardConfig>();
    std::shared_ptr<ChiefmateConfig> mate = std::make_shared<ChiefmateConfig>();
    std::shared_ptr<UnitConfig> frog = Unit(1, plain);
    std::shared_ptr<UnitConfig> duck = Unit(2, plain);
    std::shared_ptr<UnitConfig> bardUnit = Unit(3, bard);
    std::shared_ptr<UnitConfig> mateUnit = Unit(4, mate);
    UnitsConfig config;
    std::set<UnlockableFeatureType> unlocked;
    PersistentResourcesService persistent{contexts};
    engine::Random random{7};
    UnitsService service{contexts, config,
                         [this](UnlockableFeatureType type) { return unlocked.contains(type); }, persistent,
                         random};
};

TEST_F(UnitsServiceTest, PriceFollowsTheWeightOfTheLivingCrew) {
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<UnitConfig>> crew;
        int price;
    };
    const std::vector<Case> cases{
        {"none", {}, 10},
        {"two plain", {frog, frog}, 15},
        {"a bard", {bardUnit}, 20},
        {"a bard and a plain", {bardUnit, frog}, 30},
        {"ten", std::vector<std::shared_ptr<UnitConfig>>(10, frog), 30},
        {"no specialization weighs three", {Unit(9, nullptr)}, 20},
    };
    for (const Case& c : cases) {
        contexts.game().DestroyAllEntities();
        for (const auto& unit : c.crew)
            Spawn(unit);
        EXPECT_EQ(service.GetRandomUnitPrice(), c.price) << c.name;
    }
}

TEST_F(UnitsServiceTest, DeadUnitsCountForNothing) {
    Spawn(bardUnit).isDead(true);
    Spawn(mateUnit).isDead(true);
    EXPECT_EQ(service.GetRandomUnitPrice(), 10);
    EXPECT_FLOAT_EQ(service.GetAttackSpeedMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(service.GetUltimateSpeedBonus(), 0.0f);
    Spawn(bardUnit);
    Spawn(mateUnit);
    EXPECT_FLOAT_EQ(service.GetAttackSpeedMultiplier(), 1.5f);
    EXPECT_FLOAT_EQ(service.GetUltimateSpeedBonus(), 0.25f);
}

TEST_F(UnitsServiceTest, AGatedEntryIsDrawnOnlyOnceItsFeatureIsUnlocked) {
    std::map<std::string, int> drawn;
    for (int i = 0; i < 200; ++i)
        ++drawn[service.GetRandomUnitTemplate()];
    EXPECT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn.begin()->first, frog->templateId);
    unlocked.insert(UnlockableFeatureType::Duck);
    drawn.clear();
    for (int i = 0; i < 2000; ++i)
        ++drawn[service.GetRandomUnitTemplate()];
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_NEAR(drawn[duck->templateId], 1000, 150);
}

TEST_F(UnitsServiceTest, MergeQueriesWalkTheFamiliesFromTheBottom) {
    EXPECT_TRUE(service.CanMerge(frog.get(), duck.get()));
    EXPECT_FALSE(service.CanMerge(frog.get(), bardUnit.get()));
    EXPECT_TRUE(service.HasNextEvolution(frog.get()));
    EXPECT_FALSE(service.HasNextEvolution(bardUnit.get()));
    ASSERT_NE(service.GetEvolutionAlternatives(frog.get()), nullptr);
    EXPECT_EQ(service.GetEvolutionAlternatives(frog.get())->front(), bardUnit);
    EXPECT_EQ(service.GetEvolutionAlternatives(bardUnit.get()), nullptr);
}

TEST_F(UnitsServiceTest, TheSpecializationComesFromTheHighestSetLevelAtOrBelowTheUnits) {
    auto first = std::make_shared<BardConfig>();
    auto second = std::make_shared<ChiefmateConfig>();
    frog->upgrades = std::make_shared<UnitUpgradesConfig>();
    frog->upgrades->levels = {{{}, 0, 6, 1.5f, first}, {{}, 0, 7, 2.0f, second}, {{}, 0, 8, 2.5f, nullptr}};
    struct Case {
        int level;
        int power;
        const SpecializationConfig* specialization;
    };
    for (const Case& c : {Case{-1, 5, plain.get()}, Case{0, 6, first.get()}, Case{2, 8, second.get()}}) {
        contexts.game().DestroyAllEntities();
        frog->attackPower = 5;
        contexts.meta().ReplaceUnitsUpgradeLevels(std::make_shared<std::unordered_map<int, int>>(
            std::unordered_map<int, int>{{frog->ID, c.level}}));
        auto system = ecs::MakeReactiveSystem<UpgradeUnitSystem>(contexts);
        GameEntity& unit = Spawn(frog, false);
        system->Run();
        EXPECT_EQ(unit.upgradeLevel().value, c.level);
        EXPECT_EQ(unit.attackPower().value, c.power) << c.level;
        EXPECT_EQ(unit.specialization().config.get(), c.specialization) << c.level;
    }
}

} // namespace
} // namespace Ostrel
