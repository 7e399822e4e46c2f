#include "Engine/Storage/DeviceKeyValueStore.h"
#include "Tests/App/Runner/RunnerProcess.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <regex>
#include <string>

namespace {

std::size_t Occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// The ship's place on its course in the shop's first log line of `what`.
std::string ShipAt(const std::string& output, const std::string& what) {
    std::smatch match;
    const std::regex line("ItemShop: " + what + "[^\n]*ship at ([0-9.]+)");
    return std::regex_search(output, match, line) ? match[1].str() : std::string("none");
}

std::string Script(const std::string& name) {
    return std::string(OSTREL_FIXTURES_DIR) + "/Scripts/" + name;
}

// The core scene's game-over window, played through the runner: a lost
// level's Restart button loads the same level again and plays it.
TEST(RunnerLevelScript, RestartOnTheGameOverWindowReloadsTheLevel) {
    engine::test::TemporaryFolder data;
    {
        // Past the first level's tutorial: the lost level would show it again and hold the clock.
        engine::DeviceKeyValueStore store(data.path());
        store.SetInt("osl.tutorial.RandomUnitButtonTutorial", 1);
        ASSERT_TRUE(store.Flush());
    }
    const ostrel_app::test::RunResult run =
        ostrel_app::test::RunRunner("--headless --fast --seconds 12 --script " +
                                    Script("LevelRestart.script") + " --data-dir " + data.path().string());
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

// The merchant's shop played through the runner on the first level: time
// stands still while it is open (the ship does not move), the first offer
// is bought as a perk, and the time runs again; the level is still won.
TEST(RunnerLevelScript, TheMerchantsShopStopsTimeAndSellsItsFirstOffer) {
    const ostrel_app::test::RunResult run = ostrel_app::test::RunRunner(
        "--headless --fast --seconds 75 --seed 7 --script " + Script("ShopBuy.script"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("; time scale 0; ship at"), std::string::npos) << run.output;
    EXPECT_EQ(Occurrences(run.output, "ItemShop: bought"), 1u) << run.output;
    EXPECT_NE(run.output.find(" for 20; held at level 1"), std::string::npos) << run.output;
    EXPECT_EQ(Occurrences(run.output, "ItemShop: closed; time scale 1"), 1u) << run.output;
    EXPECT_NE(ShipAt(run.output, "open"), "none") << run.output;
    EXPECT_EQ(ShipAt(run.output, "open"), ShipAt(run.output, "closed")) << run.output;
    EXPECT_NE(run.output.find("GameResult Success"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
}

// The second level is lost without a crew and won with one bought as coins
// come in, the enemies tapped in course order and the merchant's first offer
// bought with coins saved for it.
TEST(RunnerLevelScript, TheSecondLevelIsLostWithoutACrewAndWonWithOne) {
    const ostrel_app::test::RunResult alone = ostrel_app::test::RunRunner(
        "--headless --fast --seconds 80 --seed 7 --script " + Script("SecondLevelWithoutCrew.script"));
    ASSERT_EQ(alone.exitCode, 0) << alone.output;
    EXPECT_NE(alone.output.find("GameResult Failure on the level of scene Level02"), std::string::npos)
        << alone.output;

    const ostrel_app::test::RunResult run = ostrel_app::test::RunRunner(
        "--headless --fast --seconds 80 --seed 7 --script " + Script("SecondLevelWithCrew.script"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_GE(Occurrences(run.output, "BuyRandomUnitButton: bought a unit"), 3u) << run.output;
    EXPECT_GE(Occurrences(run.output, "TargetEnemyOnTapSystem: focus on Enemy"), 1u) << run.output;
    EXPECT_NE(run.output.find("; time scale 0; ship at"), std::string::npos) << run.output;
    EXPECT_EQ(ShipAt(run.output, "open"), ShipAt(run.output, "closed")) << run.output;
    EXPECT_EQ(Occurrences(run.output, "ItemShop: bought"), 1u) << run.output;
    EXPECT_NE(run.output.find(" for 20; held at level 1"), std::string::npos) << run.output;
    EXPECT_EQ(Occurrences(run.output, "ItemShop: closed; time scale 1"), 1u) << run.output;
    EXPECT_NE(run.output.find("GameResult Success on the level of scene Level02"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
}

// On the first level and on the second, with the crew bought, the offers are
// rerolled once and the shop is skipped.
TEST(RunnerLevelScript, ARerollAndASkipCloseTheShopWithoutABuy) {
    for (const char* script : {"ShopRerollSkip.script", "SecondLevelRerollSkip.script"}) {
        SCOPED_TRACE(script);
        const ostrel_app::test::RunResult run =
            ostrel_app::test::RunRunner("--headless --fast --seconds 80 --seed 7 --script " + Script(script));
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(Occurrences(run.output, "ItemShop: rerolled for 10"), 1u) << run.output;
        EXPECT_EQ(Occurrences(run.output, "ItemShop: skipped"), 1u) << run.output;
        EXPECT_EQ(Occurrences(run.output, "ItemShop: closed; time scale 1"), 1u) << run.output;
        EXPECT_EQ(run.output.find("ItemShop: bought"), std::string::npos) << run.output;
        EXPECT_EQ(ShipAt(run.output, "open"), ShipAt(run.output, "closed")) << run.output;
        EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    }
}

// Clicked every second on the third level, the ultimate fires once it has
// recharged; the clicks before that ask for nothing.
TEST(RunnerLevelScript, TheUltimateButtonFiresOnceReady) {
    const ostrel_app::test::RunResult run = ostrel_app::test::RunRunner(
        "--headless --fast --seconds 75 --seed 7 --script " + Script("UltimateButton.script"));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_GE(Occurrences(run.output, "UltimateAttackSystem: fired: 50 damage"), 1u) << run.output;
    EXPECT_EQ(run.output.find("without a living captain"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
}

} // namespace
