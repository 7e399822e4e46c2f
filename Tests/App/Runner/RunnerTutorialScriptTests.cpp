#include "Engine/Storage/DeviceKeyValueStore.h"
#include "Tests/App/Runner/RunnerProcess.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Script(const std::string& name) {
    return std::string(OSTREL_FIXTURES_DIR) + "/Scripts/" + name;
}

// The first text of `texts` that does not follow the one before it in the
// output; empty when they all appear in order.
std::string FirstOutOfOrder(const std::string& output, const std::vector<std::string>& texts) {
    std::size_t from = 0;
    for (const std::string& text : texts) {
        const std::size_t at = output.find(text, from);
        if (at == std::string::npos)
            return text;
        from = at + text.size();
    }
    return {};
}

const std::string kStarts = "'RandomUnitButtonTutorial' starts";

// The first tutorial played through the runner on a fresh data folder: its
// steps in order, the game clock held until the buy button's tap, the
// completion stored and saved; a second run on the folder does not show it.
TEST(RunnerTutorialScript, TheFirstLevelsTutorialRunsOnceAndIsSaved) {
    engine::test::TemporaryFolder data;
    const std::string dataDir = " --data-dir " + data.path().string();
    const ostrel_app::test::RunResult first = ostrel_app::test::RunRunner(
        "--headless --fast --seconds 14 --seed 7 --script " + Script("FirstTutorial.script") + dataDir);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(first.output.find("[error]"), std::string::npos) << first.output;
    const std::vector<std::string> order = {
        "'RandomUnitButtonTutorial' stops the game clock (time scale 0)",
        kStarts,
        "step 0: ShowBuyButton",
        "step 1: WaitForBuyClick",
        "'RandomUnitButtonTutorial' sets the game clock running (time scale 1)",
        "step 2: HideBuyButton",
        "step 3: SaveCompleted",
        "step 4: LetThePlayerPlay",
        // The completion stored by step 3 reaches the disk in the next fixed step.
        "HandleSaveRequestSystem: saved on request",
        "step 5: ShowTapEnemy",
        "step 6: WaitForAnyInput",
        "step 7: HideTapEnemy",
        "'RandomUnitButtonTutorial' completed",
        "HandleSaveRequestSystem: saved on request",
    };
    EXPECT_EQ(FirstOutOfOrder(first.output, order), "") << first.output;
    {
        engine::DeviceKeyValueStore store(data.path());
        EXPECT_EQ(store.GetInt("osl.tutorial.RandomUnitButtonTutorial", 0), 1);
    }

    const ostrel_app::test::RunResult second = ostrel_app::test::RunRunner(
        "--headless --fast --seconds 8 --seed 7 --console \"LoadLevel 0 0 Default\"" + dataDir);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("GameState: PreGameplay -> Gameplay"), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find(kStarts), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find("stops the game clock"), std::string::npos) << second.output;
}

// Losing the level in which the tutorial completed takes the completion back:
// the next run on the folder shows it again.
TEST(RunnerTutorialScript, LosingTheFirstLevelShowsItsTutorialAgain) {
    engine::test::TemporaryFolder data;
    const std::string dataDir = " --data-dir " + data.path().string();
    const ostrel_app::test::RunResult lost =
        ostrel_app::test::RunRunner("--headless --fast --seconds 16 --seed 7 --script " +
                                    Script("FirstTutorialThenLose.script") + dataDir);
    ASSERT_EQ(lost.exitCode, 0) << lost.output;
    {
        engine::DeviceKeyValueStore store(data.path());
        EXPECT_EQ(store.GetInt("osl.tutorial.RandomUnitButtonTutorial", 1), 0);
    }
    // Frames bound the run: the tutorial holds the game clock.
    const ostrel_app::test::RunResult again = ostrel_app::test::RunRunner(
        "--headless --fast --frames 420 --seed 7 --console \"LoadLevel 0 0 Default\"" + dataDir);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_NE(again.output.find(kStarts), std::string::npos) << again.output;
}

} // namespace
