#include "Engine/Storage/DeviceKeyValueStore.h"
#include "Tests/App/Runner/RunnerProcess.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

std::string Script(const std::string& name) {
    return std::string(OSTREL_FIXTURES_DIR) + "/Scripts/" + name;
}

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// The main menu's upgrade views, played through the runner: what they buy is
// stored with the coins left and reaches the next run's captain and units;
// a relaunch on the same data folder keeps the progress and the coins, buys
// on from the restored level, and its run carries both runs' levels.
TEST(RunnerUpgradeScript, MenuPurchasesReachTheRunAndSurviveARelaunch) {
    engine::test::TemporaryFolder data;
    {
        // Past the first tutorial, so the menu stays up instead of starting the first level.
        engine::DeviceKeyValueStore store(data.path());
        store.SetInt("osl.tutorial.RandomUnitButtonTutorial", 1);
        // The third level unlocked, since the crew panel stays locked below it.
        store.SetInt("osl.zoneList.Default.maxUnlockedLevel", 2);
        ASSERT_TRUE(store.Flush());
    }
    const std::string dataDir = " --data-dir " + data.path().string();
    const ostrel_app::test::RunResult first = ostrel_app::test::RunRunner(
        "--headless --fast --seconds 45 --seed 7 --script " + Script("MenuUpgradesBuy.script") + dataDir);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(first.output.find("[error]"), std::string::npos) << first.output;
    // Frogs bought in the level stand at the level bought in the menu; the
    // other types, never upgraded, at none.
    EXPECT_GE(Occurrences(first.output, "UpgradeUnitSystem: FROG joins at upgrade level 0: power 6"), 1u)
        << first.output;
    EXPECT_EQ(Occurrences(first.output, "UpgradeUnitSystem: FROG joins at upgrade level -1"), 0u)
        << first.output;
    EXPECT_GE(Occurrences(first.output, "joins at upgrade level -1"), 1u) << first.output;
    EXPECT_NE(first.output.find("GameResult Success"), std::string::npos) << first.output;
    int coinsAfterTheFirstRun = 0;
    {
        engine::DeviceKeyValueStore store(data.path());
        EXPECT_EQ(store.GetInt("osl.simpleHealthLevel", -9), 0);
        EXPECT_EQ(store.GetInt("osl.unitUpgradeLevel_1", -9), 0);
        EXPECT_EQ(store.GetInt("osl.unitUpgradeLevel_2", -9), -1);
        // Winning an earlier level keeps the progress where it was.
        EXPECT_EQ(store.GetInt("osl.zoneList.Default.maxUnlockedLevel", -9), 2);
        coinsAfterTheFirstRun = store.GetInt("osl.resource..SoftCurrency", -9);
        // The level's reward came on top of what the two purchases left.
        EXPECT_GT(coinsAfterTheFirstRun, 500 - 30 - 50);
    }

    const std::string secondOptions = "--headless --fast --seconds 42 --seed 7 --script ";
    const ostrel_app::test::RunResult second =
        ostrel_app::test::RunRunner(secondOptions + Script("MenuUpgradesRelaunch.script") + dataDir);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(second.output.find("[error]"), std::string::npos) << second.output;
    EXPECT_NE(second.output.find("LoadedLevel: scene Level02"), std::string::npos) << second.output;
    EXPECT_GE(Occurrences(second.output, "UpgradeUnitSystem: FROG joins at upgrade level 0: power 6"), 1u)
        << second.output;
    engine::DeviceKeyValueStore store(data.path());
    EXPECT_EQ(store.GetInt("osl.simpleHealthLevel", -9), 1);
    EXPECT_EQ(store.GetInt("osl.unitUpgradeLevel_1", -9), 0);
    EXPECT_EQ(store.GetInt("osl.zoneList.Default.maxUnlockedLevel", -9), 2);
    EXPECT_EQ(store.GetInt("osl.resource..SoftCurrency", -9), coinsAfterTheFirstRun - 60);
}

} // namespace
