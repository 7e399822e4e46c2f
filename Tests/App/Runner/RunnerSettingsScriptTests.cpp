#include "Engine/Storage/DeviceKeyValueStore.h"
#include "Tests/App/Runner/RunnerProcess.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Script(const std::string& name) {
    return std::string(OSTREL_FIXTURES_DIR) + "/Scripts/" + name;
}

// The settings window's vibration switch, played through the runner: with
// haptics on (a first start) entering Gameplay vibrates once; switched off
// in one run, the next run on the same data folder plays no vibration.
TEST(RunnerSettingsScript, HapticsSwitchedOffStayOffInTheNextRun) {
    const ostrel_app::test::RunResult fresh = ostrel_app::test::RunRunner(
        "--headless --fast --seconds 10 --script " + Script("EnterGameplay.script"));
    ASSERT_EQ(fresh.exitCode, 0) << fresh.output;
    EXPECT_NE(fresh.output.find("Haptic: medium"), std::string::npos) << fresh.output;

    // Progress past the first level's tutorial, so Play leads to the main menu and stays there.
    engine::test::TemporaryFolder data;
    {
        engine::DeviceKeyValueStore store(data.path(), {});
        store.SetInt("osl.tutorial.RandomUnitButtonTutorial", 1);
        ASSERT_TRUE(store.Flush());
    }
    const std::string dataDir = " --data-dir " + data.path().string();
    const ostrel_app::test::RunResult off = ostrel_app::test::RunRunner(
        "--headless --fast --seconds 10 --script " + Script("HapticsOff.script") + dataDir);
    ASSERT_EQ(off.exitCode, 0) << off.output;
    EXPECT_EQ(off.output.find("[error]"), std::string::npos) << off.output;

    const ostrel_app::test::RunResult next = ostrel_app::test::RunRunner(
        "--headless --fast --seconds 10 --script " + Script("EnterGameplay.script") + dataDir);
    ASSERT_EQ(next.exitCode, 0) << next.output;
    EXPECT_EQ(next.output.find("Haptic:"), std::string::npos) << next.output;
}

} // namespace
