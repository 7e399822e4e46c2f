/*
 * Runs the loading and saving of unit upgrade levels against a recording storage, as a game start
 * would. Each test puts stored values in place, calls Launch(), and then compares the loaded map,
 * the storage and the log. Levels are kept per unit ID under keys ending in that ID, and -1 stands
 * for a unit without a bought upgrade.
 */
#include "Engine/Core/Runtime.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Units/UnitTypes.h"
#include "Sources/Features/Units/Upgrades/UnitUpgradesSystems.h"
#include "Tests/Sources/Features/Saves/RecordingStorageService.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ostrel {
namespace {

// The levels keep their default values, since these tests depend on their number alone: a count of
// 3 allows stored levels from -1 to 2.
std::shared_ptr<UnitConfig> Unit(int id, int levelCount) {
    auto unit = std::make_shared<UnitConfig>();
    unit->ID = id;
    unit->upgrades = std::make_shared<UnitUpgradesConfig>();
    unit->upgrades->levels.resize(levelCount);
    return unit;
}

class UnitUpgradeLevelsTest : public ::testing::Test {
protected:
    UnitUpgradeLevelsTest() {
        runtime_.log().AddSink(logSink_);
        storage_.StartWithCurrentSave();
        // The frog_ stands in both families; its first row is the one that counts.
        config_.merging = {MergingList{{EvolutionLevel{{frog_, mouse_}}}},
                           MergingList{{EvolutionLevel{{frog_}}}}};
    }

    // One launch: the load when the lists initialise, then the save of what it loaded.
    void Launch() {
        // Fresh contexts for every launch, so that the storage is the one way a level can get in.
        Contexts contexts;
        LoadUnitsUpgradeLevelsSystem load(contexts);
        load.Init(config_, storage_, runtime_.log());
        // The reactive save system is created before the load writes its component, so that it can
        // pick that change up when it runs.
        auto save = ecs::MakeReactiveSystem<SaveUnitsUpgradeLevelsSystem>(contexts);
        save->Init(storage_);
        load.Initialize();
        save->Run();
        // Copies the map out, because the contexts end with this function.
        levels_ = *contexts.meta().unitsUpgradeLevels().value;
    }

    engine::Runtime runtime_;
    std::shared_ptr<engine::RecordingLogSink> logSink_ = std::make_shared<engine::RecordingLogSink>();
    test::RecordingStorageService storage_;
    std::shared_ptr<UnitConfig> frog_ = Unit(1, 3);
    std::shared_ptr<UnitConfig> mouse_ = Unit(2, 3);
    UnitsConfig config_;
    std::unordered_map<int, int> levels_;
};

TEST_F(UnitUpgradeLevelsTest, AFirstStartWritesMinusOneForEveryFamilyUnit) {
    Launch();
    EXPECT_EQ(levels_, (std::unordered_map<int, int>{{1, -1}, {2, -1}}));
    // The fallback of 99 tells a written -1 apart from a key that was never written.
    EXPECT_EQ(storage_.GetInt("osl.unitUpgradeLevel_1", 99), -1);
    EXPECT_EQ(storage_.GetInt("osl.unitUpgradeLevel_2", 99), -1);
}

TEST_F(UnitUpgradeLevelsTest, ARelaunchRestoresAndIgnoresIdsOutsideTheFamilies) {
    storage_.SetInt("osl.unitUpgradeLevel_1", 2);
    storage_.SetInt("osl.unitUpgradeLevel_2", 0);
    // No family holds a unit with ID 7, so this value must not appear in the loaded map.
    storage_.SetInt("osl.unitUpgradeLevel_7", 1);
    Launch();
    EXPECT_EQ(levels_, (std::unordered_map<int, int>{{1, 2}, {2, 0}}));
}

// With three levels the highest index is 2, so 9 becomes 2 and -5 becomes -1. Two values are
// corrected, yet a single warning is expected for the whole load.
TEST_F(UnitUpgradeLevelsTest, StoredLevelsOutsideTheTrackAreClampedAndLoggedOnce) {
    storage_.SetInt("osl.unitUpgradeLevel_1", 9);
    storage_.SetInt("osl.unitUpgradeLevel_2", -5);
    Launch();
    EXPECT_EQ(levels_.at(1), 2);
    EXPECT_EQ(levels_.at(2), -1);
    EXPECT_EQ(logSink_->Count(engine::LogLevel::Warning), 1u);
    // The corrected level also replaces the stored 9, so the next launch starts from a valid
    // value.
    EXPECT_EQ(storage_.GetInt("osl.unitUpgradeLevel_1", 99), 2);
}

} // namespace
} // namespace Ostrel
