#include "Engine/Core/Runtime.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Units/UnitTypes.h"
#include "Sources/Features/Units/Upgrades/UnitUpgradesSystems.h"
#include "Tests/Sources/Features/Saves/RecordingStorageService.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ostrel {
namespace {

std::shared_ptr<UnitConfig> Unit(int id, int levels) {
    auto unit = std::make_shared<UnitConfig>();
    unit->ID = id;
    unit->upgrades = std::make_shared<UnitUpgradesConfig>();
    unit->upgrades->levels.resize(levels);
    return unit;
}

class UnitUpgradeLevelsTest : public ::testing::Test {
protected:
    UnitUpgradeLevelsTest() {
        runtime.log().AddSink(logSink);
        storage.StartWithCurrentSave();
        // The frog stands in both families; its first row is the one that counts.
        config.merging = {MergingList{{EvolutionLevel{{frog, mouse}}}},
                          MergingList{{EvolutionLevel{{frog}}}}};
    }

    // One launch: the load when the lists initialise, then the save of what it loaded.
    void Launch() {
        Contexts contexts;
        LoadUnitsUpgradeLevelsSystem load(contexts);
        load.Init(config, storage, runtime.log());
        auto save = ecs::MakeReactiveSystem<SaveUnitsUpgradeLevelsSystem>(contexts);
        save->Init(storage);
        load.Initialize();
        save->Run();
        levels = *contexts.meta().unitsUpgradeLevels().value;
    }

    engine::Runtime runtime;
    std::shared_ptr<engine::RecordingLogSink> logSink = std::make_shared<engine::RecordingLogSink>();
    test::RecordingStorageService storage;
    std::shared_ptr<UnitConfig> frog = Unit(1, 3);
    std::shared_ptr<UnitConfig> mouse = Unit(2, 3);
    UnitsConfig config;
    std::unordered_map<int, int> levels;
};

TEST_F(UnitUpgradeLevelsTest, AFirstStartWritesMinusOneForEveryFamilyUnit) {
    Launch();
    EXPECT_EQ(levels, (std::unordered_map<int, int>{{1, -1}, {2, -1}}));
    EXPECT_EQ(storage.GetInt("osl.unitUpgradeLevel_1", 99), -1);
    EXPECT_EQ(storage.GetInt("osl.unitUpgradeLevel_2", 99), -1);
}

TEST_F(UnitUpgradeLevelsTest, ARelaunchRestoresAndIgnoresIdsOutsideTheFamilies) {
    storage.SetInt("osl.unitUpgradeLevel_1", 2);
    storage.SetInt("osl.unitUpgradeLevel_2", 0);
    storage.SetInt("osl.unitUpgradeLevel_7", 1);
    Launch();
    EXPECT_EQ(levels, (std::unordered_map<int, int>{{1, 2}, {2, 0}}));
}

TEST_F(UnitUpgradeLevelsTest, StoredLevelsOutsideTheTrackAreClampedAndLoggedOnce) {
    storage.SetInt("osl.unitUpgradeLevel_1", 9);
    storage.SetInt("osl.unitUpgradeLevel_2", -5);
    Launch();
    EXPECT_EQ(levels.at(1), 2);
    EXPECT_EQ(levels.at(2), -1);
    EXPECT_EQ(logSink->Count(engine::LogLevel::Warning), 1u);
    EXPECT_EQ(storage.GetInt("osl.unitUpgradeLevel_1", 99), 2);
}

} // namespace
} // namespace Ostrel
