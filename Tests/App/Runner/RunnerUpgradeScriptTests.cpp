#include "Engine/Storage/DeviceKeyValueStore.h"
#include "Tests/App/Runner/RunnerProcess.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Script(const std::string& name) {
    return std::string(OSTREL_FIXTURES_DIR) + "/Scripts/" + name;
}

// The main menu's upgrade views, played through the runner: what they buy is
// stored with the coins left, and a relaunch on the same data folder buys on
// from the restored level with the kept coins.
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
        "--headless --fast --seconds 8 --seed 7 --script " + Script("MenuUpgradesBuy.script") + dataDir);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(first.output.find("[error]"), std::string::npos) << first.output;
    {
        engine::DeviceKeyValueStore store(data.path());
        EXPECT_EQ(store.GetInt("osl.simpleHealthLevel", -9), 0);
        EXPECT_EQ(store.GetInt("osl.unitUpgradeLevel_1", -9), 0);
        EXPECT_EQ(store.GetInt("osl.unitUpgradeLevel_2", -9), -1);
        EXPECT_EQ(store.GetInt("osl.resource..SoftCurrency", -9), 500 - 30 - 50);
    }

    const ostrel_app::test::RunResult second = ostrel_app::test::RunRunner(
        "--headless --fast --seconds 7 --seed 7 --script " + Script("MenuUpgradesRelaunch.script") + dataDir);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_EQ(second.output.find("[error]"), std::string::npos) << second.output;
    engine::DeviceKeyValueStore store(data.path());
    EXPECT_EQ(store.GetInt("osl.simpleHealthLevel", -9), 1);
    EXPECT_EQ(store.GetInt("osl.unitUpgradeLevel_1", -9), 0);
    EXPECT_EQ(store.GetInt("osl.resource..SoftCurrency", -9), 420 - 60);
}

} // namespace
