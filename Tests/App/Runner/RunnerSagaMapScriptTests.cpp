#include "Engine/Storage/DeviceKeyValueStore.h"
#include "Tests/App/Runner/RunnerProcess.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"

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

// The saga map played through the runner: its 3D level button starts level
// 1, and each Continue after a win shows the map of the level to play next.
TEST(RunnerSagaMapScript, TheMapLeadsFromLevelToLevelAndIntoTheNextZone) {
    engine::test::TemporaryFolder data;
    {
        engine::DeviceKeyValueStore store(data.path());
        store.SetInt("osl.tutorial.RandomUnitButtonTutorial", 1);
        ASSERT_TRUE(store.Flush());
    }
    const ostrel_app::test::RunResult run = ostrel_app::test::RunRunner(
        "--headless --fast --seconds 40 --seed 7 --data-dir " + data.path().string() + " --script " +
        std::string(OSTREL_FIXTURES_DIR) + "/Scripts/SagaMapJourney.script");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Occurrences(run.output, "Level3DButton: level 1 clicked"), 1u) << run.output;
    EXPECT_EQ(Occurrences(run.output, "LoadedSagaMap: scene SagaMapZone1"), 3u) << run.output;
    EXPECT_EQ(Occurrences(run.output, "LoadedSagaMap: scene SagaMapZone2"), 1u) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
}

} // namespace
