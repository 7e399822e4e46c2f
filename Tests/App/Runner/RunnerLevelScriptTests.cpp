#include "Tests/App/Runner/RunnerProcess.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

std::string Script(const std::string& name) {
    return std::string(OSTREL_FIXTURES_DIR) + "/Scripts/" + name;
}

// The core scene's game-over window, played through the runner: a lost
// level's Restart button loads the same level again and plays it.
TEST(RunnerLevelScript, RestartOnTheGameOverWindowReloadsTheLevel) {
    const ostrel_app::test::RunResult run = ostrel_app::test::RunRunner(
        "--headless --fast --seconds 12 --script " + Script("LevelRestart.script"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Occurrences(run.output, "LoadedLevel: scene Level01"), 2u) << run.output;
    EXPECT_EQ(Occurrences(run.output, "LoadedLevel: scene Level02"), 0u) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
}

// The labels of the core scene's toolkit show their localised numbers.
TEST(RunnerLevelScript, TheLevelLabelsShowTheLoadedLevel) {
    const ostrel_app::test::RunResult run =
        ostrel_app::test::RunRunner("--headless --fast --seconds 8 --script " + Script("LevelLabels.script"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Occurrences(run.output, "[info] LevelLabel: shows Level 2"), 1u) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
}

// The dummy track plays its levels one after the other: Continue on the
// won first level loads the second without the menu.
TEST(RunnerLevelScript, OnTheDummyTrackContinueLoadsTheNextLevel) {
    const ostrel_app::test::RunResult run = ostrel_app::test::RunRunner(
        "--headless --fast --seconds 12 --installer Installers/DummyLevelsInstaller --script " +
        Script("DummyContinue.script"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("GameState: GameOver -> MainMenu"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
}

} // namespace
