/*
 * Plays small touch scripts through the runner and checks the log, the frame at which the run
 * stopped and the exit code. The fixture writes each script into a temporary folder, RunFast
 * starts the runner on it, and Digest picks out the value by which two runs are compared. A fast
 * run plays 60 frames for each second of game time, from which the expected frame counts follow.
 * Exit code 1 means that a run failed on the way or at its start, 2 that its script was refused
 * beforehand.
 */
#include "Tests/App/Runner/RunnerProcess.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <sys/wait.h>

namespace {

using ostrel_app::test::RunResult;

// Headless and fast.
RunResult RunFast(const std::string& arguments) {
    return ostrel_app::test::RunRunner("--headless --fast " + arguments);
}

// The digest is 16 hexadecimal digits. Without one the result is empty, so a caller must rule that
// out before taking two equal results as proof.
std::string Digest(const std::string& output) {
    std::smatch match;
    return std::regex_search(output, match, std::regex("digest: ([0-9a-f]{16})")) ? match[1].str() : "";
}

class RunnerScript : public ::testing::Test {
protected:
    // Returns the full path, which the runner repeats in its messages. The temporary stream is
    // closed within its statement, so the file is complete before a runner opens it.
    std::string Script(const std::string& name, const std::string& text) {
        const auto path = folder_.path() / name;
        std::ofstream(path) << text;
        return path.string();
    }

    // GoogleTest builds a new fixture for each test, so scripts of the same name in two tests
    // never meet, and the folder lasts until the test body is done.
    engine::test::TemporaryFolder folder_;
};

// The point 540 960 is the middle of the screen, where tap-object also lands later. The two taps
// are 0.2 s apart, close enough to count as a MultiTap of 2.
constexpr const char* kTaps = R"(# two quick taps after start-up, then one aimed at an object
wait 4
tap 540 960
wait 0.2
tap 540 960
expect log Input: Tap by touch 0 at (540, 960)
expect log MultiTap 2
wait 0.5
tap-object GameController
expect state TitleScreen
)";

TEST_F(RunnerScript, ATouchScriptsTapsBecomeTapsAndTheSameRunGivesTheSameDigest) {
    const std::string taps = Script("taps.script", kTaps);
    const RunResult first = RunFast("--seconds 6 --seed 7 --digest --script " + taps);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("Input: Tap by touch 0 at (540, 960)"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("Input: MultiTap 2"), std::string::npos) << first.output;
    // The object at the origin seen through the main camera: the middle of the screen.
    EXPECT_NE(first.output.find("tap-object GameController at (540.0, 960.0)"), std::string::npos)
        << first.output;
    // 6 seconds at 60 frames make 360. The script is through after about 4.7 seconds, so its end
    // does not stop the run; the bound does.
    EXPECT_NE(first.output.find("stopped after 360 frames"), std::string::npos) << first.output;

    // A second process with a data folder of its own: only the seed and the script are shared, and
    // they must be enough to repeat the digest.
    const RunResult second = RunFast("--seconds 6 --seed 7 --digest --script " + taps);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    ASSERT_FALSE(Digest(first.output).empty()) << first.output;
    EXPECT_EQ(Digest(first.output), Digest(second.output));

    // The same seed with other input: the digest has to follow what was played, not just the seed.
    const RunResult other = RunFast("--seconds 6 --seed 7 --digest --script " +
                                    Script("one.script", "wait 4\nhold 100 100 0.6\n"));
    ASSERT_EQ(other.exitCode, 0) << other.output;
    EXPECT_NE(Digest(other.output), Digest(first.output));
}

TEST_F(RunnerScript, AFailedExpectationEndsTheRunWithExitOneNamingTheLine) {
    const std::string script = Script("state.script", "wait 1\nexpect state Gameplay\nwait 10\n");
    const RunResult run = RunFast("--seconds 6 --script " + script);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find(script + ":2: expected the game state Gameplay, found None"), std::string::npos)
        << run.output;
    // "wait 1" takes 60 frames and the expectation fails in the next one, hence 61.
    EXPECT_NE(run.output.find("stopped after 61 frames"), std::string::npos) << run.output;

    // Nothing taps in this script, so the log line it expects cannot be there.
    const RunResult log =
        RunFast("--seconds 6 --script " + Script("log.script", "wait 4\nexpect log Tap by\n"));
    EXPECT_EQ(log.exitCode, 1) << log.output;
    EXPECT_NE(log.output.find("log.script:2: expected a log line containing 'Tap by'"), std::string::npos)
        << log.output;
}

TEST_F(RunnerScript, ASwipeAndACommandPlayAndAFailingCommandEndsTheRun) {
    // The swipe's finger travels to its end point: the tap detected on release is there.
    const std::string steps = Script("steps.script", "at 4\nswipe 100 500 900 500 0.2\n"
                                                     "expect log Tap by touch 0 at (900, 500)\n"
                                                     "at 4.5\nconsole ShowABTestGroup\n");
    const RunResult run = RunFast("--seconds 6 --script " + steps);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("console: ShowABTestGroup"), std::string::npos) << run.output;

    // Here the command fails in frame 61, and "wait 10" shows again that the run does not play on
    // to its bound.
    const std::string failing = Script("command.script", "at 1\nconsole NoSuchCommand\nwait 10\n");
    const RunResult failed = RunFast("--seconds 6 --script " + failing);
    EXPECT_EQ(failed.exitCode, 1) << failed.output;
    EXPECT_NE(failed.output.find(failing + ":2: console NoSuchCommand"), std::string::npos) << failed.output;
    EXPECT_NE(failed.output.find("stopped after 61 frames"), std::string::npos) << failed.output;
}

TEST_F(RunnerScript, AScriptThatQuitsEndsTheRunThere) {
    // Half a second is 30 frames and quit acts in the 31st. The tap after it is not played, and
    // ending early this way is a success.
    const RunResult run =
        RunFast("--seconds 6 --script " + Script("quit.script", "wait 0.5\nquit\ntap 1 1\n"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("stopped after 31 frames"), std::string::npos) << run.output;
}

TEST_F(RunnerScript, ABadScriptIsRefusedBeforeTheRun) {
    const std::string script = Script("bad.script", "wait 4\ntap 540\n");
    const RunResult run = RunFast("--seconds 6 --script " + script);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(
        run.output.find(script + ":2: expected a pixel coordinate (tap X Y), found the end of the line"),
        std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("start-up begins"), std::string::npos) << run.output;

    const RunResult missing = RunFast("--seconds 1 --script " + (folder_.path() / "none.script").string());
    EXPECT_EQ(missing.exitCode, 2) << missing.output;
    EXPECT_NE(missing.output.find("none.script:0: expected a readable script file"), std::string::npos);
}

TEST_F(RunnerScript, ABadInputConfigFieldStopsTheStartNamingFileAndField) {
    const std::filesystem::path content = folder_.path() / "Content";
    // The changed file goes into a full copy, so the content used by other tests stays as it is
    // and the rest of the start finds what it needs.
    std::filesystem::copy(OSTREL_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    std::ofstream(content / "Configs/InputConfig.json")
        << R"({"type": "InputConfig", "fields": {"tapMaxDuration": -1}})";
    const RunResult run = RunFast("--seconds 1 --content " + content.string());
    // Exit code 1 and not 2: the arguments are in order, and the bad value is found only while the
    // game starts.
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(
        run.output.find("Configs/InputConfig.json: /fields/tapMaxDuration: expected a number of seconds"),
        std::string::npos)
        << run.output;
}

} // namespace
