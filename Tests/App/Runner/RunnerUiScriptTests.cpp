#include "Engine/Storage/DeviceKeyValueStore.h"
#include "Tests/App/Runner/RunnerProcess.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The core scene's interface played through the runner: the title screen's
// button moves the game to the main menu, and a tap on empty screen passes
// the interface and reaches the input detector behind it.
TEST(RunnerUiScript, TheTitleScreensButtonLeadsToTheMainMenuAndEmptyScreenTapsReachTheGame) {
    const std::string script = std::string(OSTREL_FIXTURES_DIR) + "/Scripts/TitleToMainMenu.script";
    engine::test::TemporaryFolder data;
    {
        // Past the first tutorial, whose overlay would take the tap on empty screen.
        engine::DeviceKeyValueStore store(data.path());
        store.SetInt("osl.tutorial.RandomUnitButtonTutorial", 1);
        ASSERT_TRUE(store.Flush());
    }
    const ostrel_app::test::RunResult run = ostrel_app::test::RunRunner(
        "--headless --fast --seconds 8 --script " + script + " --data-dir " + data.path().string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("GameState: TitleScreen -> MainMenu"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Input: Tap by touch 0 at (100, 1400)"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
}

} // namespace
