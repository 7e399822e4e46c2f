// The developer tools through the runner: the configuration editor driven by
// a script on the recorded GUI, and the overlay's settings kept between runs.
#include "Tests/App/Runner/RunnerProcess.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using ostrel_app::test::RunResult;
using ostrel_app::test::RunRunner;

// The script goes into a temporary folder and is passed by path. The checks read only the run's
// exit code and output, so the two GuiDump commands are what put the editor's button and label
// texts within reach of the find calls below.
TEST(RunnerTools, AScriptOpensTheEditorReadsItsRowsAndClosesIt) {
    engine::test::TemporaryFolder folder;
    const auto script = folder.path() / "editor.script";
    // The stream is a temporary that closes at the end of this statement, so the whole script is
    // on disk before the runner opens it.
    std::ofstream(script) << R"(# open the editor once start-up is done, read it, close it
wait 4
console ShowConfigEditor
wait 0.2
console GuiDump
console "GuiPress GameStateConfig"
wait 0.2
console GuiDump
console "GuiPress Close"
wait 0.2
expect log closed; the time scale is 1 again
)";
    const RunResult run = RunRunner("--headless --fast --seconds 6 --script " + script.string());

    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("shown; the time scale was 1, it is 0 while the editor is shown"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("button \"Close\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("button \"GameStateConfig\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("button \"InputConfig\""), std::string::npos) << run.output;
    // The second dump shows the selected asset's rows.
    EXPECT_NE(run.output.find("label \"skipTitleScreen\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("closed; the time scale is 1 again"), std::string::npos) << run.output;
}

// The three runs share one data folder, so each starts from what the run before it stored and
// their order matters.
TEST(RunnerTools, OverlaySettingsSetByTheConsoleAreReadBackByTheNextRun) {
    engine::test::TemporaryFolder data;
    const std::string dataDir = " --data-dir " + data.path().string();
    const RunResult first = RunRunner(
        "--headless --fast --seconds 4 --console \"DebugSetScale 2\" --console DebugDisable" + dataDir);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    // The folder is still empty at this start, so the overlay is reported shown at scale 1,
    // although the same run goes on to set scale 2 and hide it.
    EXPECT_NE(first.output.find("debug overlay shown at scale 1"), std::string::npos) << first.output;

    // No console command is passed here, so the hidden state and scale 2 can only come from the
    // data folder.
    const RunResult second = RunRunner("--headless --fast --seconds 4" + dataDir);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("debug overlay hidden at scale 2"), std::string::npos) << second.output;

    // Zero is the edge value just outside the accepted range: the command is refused with a
    // message and the run ends with exit code 1.
    const RunResult refused =
        RunRunner("--headless --fast --seconds 4 --console \"DebugSetScale 0\"" + dataDir);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.output.find("a scale above 0 is needed"), std::string::npos) << refused.output;
}

} // namespace
