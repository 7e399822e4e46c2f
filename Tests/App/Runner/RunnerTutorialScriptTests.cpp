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

// Where each text first appears in the output; npos when it does not.
std::vector<std::size_t> Positions(const std::string& output, const std::vector<std::string>& texts) {
    std::vector<std::size_t> positions;
    for (const std::string& text : texts)
        positions.push_back(output.find(text));
    return positions;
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
        kStarts,
        "step 0: ShowBuyButton",
        "step 1: WaitForBuyClick",
        "'RandomUnitButtonTutorial' sets the game clock running (time scale 1)",
        "step 2: HideBuyButton",
        "step 3: SaveCompleted",
        "HandleSaveRequestSystem: saved on request",
        "step 4: LetThePlayerPlay",
        "step 5: ShowTapEnemy",
        "step 6: WaitForAnyInput",
        "step 7: HideTapEnemy",
        "'RandomUnitButtonTutorial' completed",
    };
    const std::vector<std::size_t> at = Positions(first.output, order);
    for (std::size_t i = 0; i < order.size(); ++i) {
        ASSERT_NE(at[i], std::string::npos) << order[i] << "\n" << first.output;
        if (i > 0) {
            EXPECT_LT(at[i - 1], at[i]) << order[i - 1] << " before " << order[i];
        }
    }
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

} // namespace
