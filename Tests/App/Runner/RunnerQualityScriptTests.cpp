/*
 * Runs the built runner as a separate process and reads from its output which quality level it
 * chose at start. The level can come from a choice saved in the data folder, from the device
 * profile given with --device, or from the default device. Each test makes its own temporary
 * folder and names it with --data-dir, so nothing saved by one test reaches another.
 */
#include "Engine/Storage/DeviceKeyValueStore.h"
#include "Tests/App/Runner/RunnerProcess.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Fixture(const std::string& name) {
    return std::string(OSTREL_FIXTURES_DIR) + "/" + name;
}

// A data folder past the first level's tutorial, so Play leads to the main menu.
void SkipFirstTutorial(const engine::test::TemporaryFolder& data) {
    // The store is local, so it is gone before the caller starts a runner on the same folder.
    // ASSERT_TRUE needs a function returning void, which is why the helper hands nothing back.
    engine::DeviceKeyValueStore store(data.path(), {});
    store.SetInt("osl.tutorial.RandomUnitButtonTutorial", 1);
    ASSERT_TRUE(store.Flush());
}

// Energy-save switched on from the settings window drops the game to Low at
// 30 fps, and the next run on the same folder starts that way.
TEST(RunnerQualityScript, EnergySaveSwitchedOnStaysOnInTheNextRun) {
    engine::test::TemporaryFolder data;
    SkipFirstTutorial(data);
    const std::string dataDir = " --data-dir " + data.path().string();
    const ostrel_app::test::RunResult on = ostrel_app::test::RunRunner(
        "--headless --fast --seconds 12 --script " + Fixture("Scripts/EnergySaveOn.script") + dataDir);
    ASSERT_EQ(on.exitCode, 0) << on.output;
    EXPECT_EQ(on.output.find("[error]"), std::string::npos) << on.output;
    // The headless device starts at Medium, capped at 900 of its 1080 pixels.
    EXPECT_NE(on.output.find("Quality: Medium, render scale 0.83"), std::string::npos) << on.output;

    // Neither a script nor a device is given this time, so only the data folder can carry the Low
    // setting over.
    const ostrel_app::test::RunResult next =
        ostrel_app::test::RunRunner("--headless --fast --seconds 5" + dataDir);
    ASSERT_EQ(next.exitCode, 0) << next.output;
    EXPECT_NE(next.output.find("Quality: Low, render scale 0.67, 30 fps"), std::string::npos) << next.output;
    // No Medium line may appear at all: the run has to start at Low, not start at Medium and drop
    // afterwards.
    EXPECT_EQ(next.output.find("Quality: Medium"), std::string::npos) << next.output;
}

TEST(RunnerQualityScript, ADeviceWithLittleMemoryStartsAFreshFolderAtLow) {
    engine::test::TemporaryFolder data;
    // The folder stays empty, without even the tutorial key, so the level follows from the device
    // profile alone.
    const ostrel_app::test::RunResult low = ostrel_app::test::RunRunner(
        "--headless --fast --seconds 5 --device " + Fixture("Devices/LowMemory.json") + " --data-dir " +
        data.path().string());
    ASSERT_EQ(low.exitCode, 0) << low.output;
    EXPECT_NE(low.output.find("Quality: Low"), std::string::npos) << low.output;
    EXPECT_EQ(low.output.find("Quality: Medium"), std::string::npos) << low.output;
}

TEST(RunnerQualityScript, ABrokenDeviceProfileIsAnErrorAndTheDefaultDeviceRuns) {
    engine::test::TemporaryFolder data;
    const ostrel_app::test::RunResult broken =
        ostrel_app::test::RunRunner("--headless --fast --seconds 5 --device " +
                                    Fixture("Devices/Broken.json") + " --data-dir " + data.path().string());
    // The bad profile shows in the exit code although the run goes on; the Medium line below
    // proves that it did.
    EXPECT_EQ(broken.exitCode, 1) << broken.output;
    EXPECT_NE(broken.output.find("Broken.json: /processorCount: expected a whole number"), std::string::npos)
        << broken.output;
    EXPECT_NE(broken.output.find("Quality: Medium"), std::string::npos) << broken.output;
}

} // namespace
