#include "Tests/App/Runner/RunnerProcess.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

// The first capture of `pattern` in the output, or "none".
std::string Capture(const std::string& output, const std::string& pattern) {
    std::smatch match;
    return std::regex_search(output, match, std::regex(pattern)) ? match[1].str() : std::string("none");
}

// A merge played through the runner on the second level: units are bought
// until three of the first evolution level are marked, the merge button
// stops time while the window is open, and the chosen unit of the next level
// stands on the picked unit's slot half a second after the pick (not yet
// 0.3 s after the click, there 0.6 s after it).
TEST(RunnerMergeScript, ThreeBoughtUnitsMergeIntoTheChosenOneOnThePickedSlot) {
    const ostrel_app::test::RunResult run =
        ostrel_app::test::RunRunner("--headless --fast --seconds 25 --seed 7 --script " +
                                    std::string(OSTREL_FIXTURES_DIR) + "/Scripts/MergeOnSecondLevel.script");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string pickedSlot =
        Capture(run.output, "MergeWindow: opened with [0-9]+ offers for [A-Z]+ on slot (-?[0-9]+)");
    ASSERT_NE(pickedSlot, "none") << run.output;
    EXPECT_EQ(Capture(run.output, "MergeWindow: opened with [^\n]*; time scale ([0-9.]+)"), "0")
        << run.output;
    const std::string chosen = Capture(run.output, "MergeWindow: picked ([A-Z]+)");
    EXPECT_NE(chosen, "none") << run.output;
    EXPECT_EQ(Capture(run.output, "MergeUnitsSystem: merging 3 units into [A-Z]+ on slot (-?[0-9]+)"),
              pickedSlot)
        << run.output;
    EXPECT_EQ(Capture(run.output, "MergeUnitsSystem: ([A-Z]+) placed on slot " + pickedSlot), chosen)
        << run.output;
    const std::size_t marker = run.output.find("console: ShowABTestGroup");
    ASSERT_NE(marker, std::string::npos) << run.output;
    EXPECT_GT(run.output.find("placed on slot"), marker) << "placed before 0.3 s had passed\n" << run.output;
    // The merged unit joins the crew as one of the second level.
    EXPECT_NE(run.output.find("UpgradeUnitSystem: " + chosen + " joins"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
}

} // namespace
