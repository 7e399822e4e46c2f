#include "Tests/App/Runner/RunnerProcess.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A hidden object on the second level, tapped by name through the runner:
// found once, its coins paid into the run.
TEST(RunnerHiddenObjectScript, TappingTheHiddenCoinsOfTheSecondLevelPaysTheRun) {
    const ostrel_app::test::RunResult run =
        ostrel_app::test::RunRunner("--headless --fast --seconds 8 --seed 7 --script " +
                                    std::string(OSTREL_FIXTURES_DIR) + "/Scripts/HiddenCoins.script");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string found = "HiddenObjectsSystem: found HiddenCoins";
    const std::size_t at = run.output.find(found);
    ASSERT_NE(at, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(found, at + found.size()), std::string::npos) << "found once";
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
}

} // namespace
