/*
 * Starts the built runner as a real process and judges it by its exit code, by what it prints and
 * by what it leaves in the data folder. Runs that must see each other's state share a temporary
 * folder through --data-dir; without that option RunRunner supplies a fresh one, so the run begins
 * as a new install. Two tests start a process by hand, because RunRunner returns only once its
 * process has ended. The exit codes expected here are 0 for a good run, 1 for a failure while
 * starting or running, and 2 for refused arguments.
 */
#include "Engine/Storage/DeviceKeyValueStore.h"
#include "Tests/App/Runner/RunnerProcess.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using ostrel_app::test::RunResult;
using ostrel_app::test::RunRunner;

TEST(RunnerRun, ReadmeRunShowsTheBootReachingTheTitleScreen) {
    // Without --fast the runner plays in real time, so this test takes about the five seconds it
    // asks for.
    const RunResult run = RunRunner("--headless --seconds 5");

    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("GameState: None -> TitleScreen"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("None -> None"), std::string::npos) << "only real changes are logged";
    EXPECT_NE(run.output.find("in state TitleScreen"), std::string::npos) << run.output;
}

// The first level's tutorial stops the game clock until its button is
// pressed: a run bounded in seconds still ends, in the state it stopped in.
TEST(RunnerRun, ARunBoundedInSecondsEndsWhileTheGameClockStandsStill) {
    engine::test::TemporaryFolder data;
    // The folder is new and holds no tutorial key, so the tutorial does appear. A bound counted on
    // the game clock would never be reached at time scale 0, and RunRunner would wait for ever.
    const RunResult run =
        RunRunner("--headless --fast --seconds 12 --console \"LoadLevel 0 0 Default\" --data-dir " +
                  data.path().string());

    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("stops the game clock (time scale 0)"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("in state Gameplay"), std::string::npos) << run.output;
}

TEST(RunnerRun, ConsoleHelpListsTheCommandsAndShowsOne) {
    const RunResult run =
        RunRunner("--headless --fast --seconds 4 --console help --console \"help SetGameMode\"");

    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("Unknown command"), std::string::npos) << run.output;
    // The leading newline ties the name to the start of a printed line, so an echo such as
    // "console: help SetGameMode" cannot satisfy the check below.
    EXPECT_NE(run.output.find("\nResetGame"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\nSetGameMode "), std::string::npos) << run.output;

    // Asking help about an unknown name counts as a failed command and reaches the exit code.
    const RunResult unknown = RunRunner("--headless --fast --seconds 4 --console \"help NoSuchCommand\"");
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_NE(unknown.output.find("Unknown command 'NoSuchCommand'"), std::string::npos) << unknown.output;
}

// Completions answer a question: the run stops as soon as they are printed,
// long before the bound.
TEST(RunnerRun, CompletePrintsTheCandidatesAfterStartUpAndStops) {
    const RunResult run = RunRunner("--headless --fast --seconds 100 --complete SetGame --complete he");

    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("\nSetGameMode\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\nhelp\n"), std::string::npos) << run.output;
    // "ResetGame" contains "SetGame" if case is ignored, so a search anywhere in the name could
    // list it; only matching from the start keeps it out.
    EXPECT_EQ(run.output.find("ResetGame"), std::string::npos) << "filtered by the prefix";
    EXPECT_NE(run.output.find("in state TitleScreen"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("100."), std::string::npos) << run.output;
}

TEST(RunnerRun, FastRunWithAConsoleCommandRunsItAfterStartUp) {
    const RunResult run = RunRunner("--headless --fast --seconds 4 --console \"SetGameMode 2\"");

    EXPECT_EQ(run.exitCode, 0) << run.output;
    const auto title = run.output.find("None -> TitleScreen");
    const auto command = run.output.find("console: SetGameMode 2");
    // Both positions must be found before they are compared: npos is the largest value, so a
    // missing command would otherwise pass as coming later than the title.
    ASSERT_NE(title, std::string::npos) << run.output;
    ASSERT_NE(command, std::string::npos) << run.output;
    EXPECT_LT(title, command);
}

TEST(RunnerRun, BadArgumentsAndFailingCommandsGiveAnErrorExit) {
    // RunRunner adds its own --data-dir at the end, so the parser meets "--seconds --data-dir ..."
    // and still has no number of seconds to read.
    EXPECT_EQ(RunRunner("--seconds").exitCode, 2);

    const RunResult run = RunRunner("--headless --fast --seconds 4 --console \"NoSuchCommand\"");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("Unknown command 'NoSuchCommand'"), std::string::npos) << run.output;
}

TEST(RunnerRun, FrameBoundStopsBeforeStartUpFinishes) {
    // At the 60 frames a second of a fast run, 30 frames are half a second of game time, too short
    // to leave the state None.
    const RunResult run = RunRunner("--headless --fast --frames 30");

    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("stopped after 30 frames"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("in state None"), std::string::npos) << run.output;
}

// The runner keeps settings and progress in the device store of its data
// folder: what a run flushes at quit is on disk for the next process.
TEST(RunnerRun, TheQuitFlushReachesTheDataFolder) {
    engine::test::TemporaryFolder data;
    {
        // The inner block closes this store before the first runner starts, since a data folder
        // serves one user at a time.
        engine::DeviceKeyValueStore store(data.path());
        store.SetInt("osl.simpleHealthLevel", 3);
        store.SetString("osl.abTestGroup", "B");
        ASSERT_TRUE(store.Flush());
    }
    const std::string dataDir = " --data-dir " + data.path().string();
    const RunResult first = RunRunner("--headless --fast --seconds 4" + dataDir);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    // The temporary store lasts for this statement only, which leaves the folder free for the
    // reset run.
    EXPECT_EQ(engine::DeviceKeyValueStore(data.path()).GetInt("osl.simpleHealthLevel"), 3); // read, kept

    const RunResult reset = RunRunner("--headless --fast --seconds 4 --console ResetGame" + dataDir);
    ASSERT_EQ(reset.exitCode, 0) << reset.output;
    engine::DeviceKeyValueStore after(data.path());
    // Asks whether the keys exist at all: ResetGame has to remove them, not just set them back to
    // a default value.
    EXPECT_FALSE(after.HasKey("osl.simpleHealthLevel"));
    EXPECT_FALSE(after.HasKey("osl.abTestGroup"));
}

TEST(RunnerRun, ASecondRunnerOnTheSameDataFolderIsRefused) {
    engine::test::TemporaryFolder data;
    // Built by hand because the first runner must still be alive while the second starts. Leaving
    // out --fast keeps it running for three real seconds.
    const std::string command =
        std::string(OSTREL_RUNNER) + " --headless --seconds 3 --data-dir " + data.path().string() + " 2>&1";
    FILE* first = popen(command.c_str(), "r");
    ASSERT_NE(first, nullptr);
    // The first runner holds the folder from its start; wait until it has made its lock file.
    for (int i = 0; i < 200 && !std::filesystem::exists(data.path() / "device-store.lock"); ++i) {
        // 200 tries of 10 ms bound the wait at about two seconds, so a runner that never makes the
        // file cannot hang the test.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Seeing the file proves only that it was created; the pause gives the first runner time to
    // hold it.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    // This start has to fall within the first runner's three seconds, or the folder would be free
    // again and nothing would be refused.
    const RunResult second = RunRunner("--headless --fast --seconds 1 --data-dir " + data.path().string());
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.output.find("already in use by another running game"), std::string::npos)
        << second.output;

    // Reading to the end of the pipe waits for the first runner to finish and keeps it from
    // blocking on a full pipe. Its exit code 0 then shows that the refused second start did not
    // disturb it.
    std::array<char, 512> buffer{};
    std::string firstOutput;
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), first) != nullptr)
        firstOutput += buffer.data();
    const int status = pclose(first);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << firstOutput;
}

TEST(RunnerRun, ACorruptStoreIsSetAsideAndTheGameStillStarts) {
    engine::test::TemporaryFolder data;
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // runner reads it.
    std::ofstream(data.path() / "device-store.dat") << "not a store";
    const RunResult run = RunRunner("--headless --fast --seconds 4 --data-dir " + data.path().string());
    EXPECT_NE(run.output.find("moved aside"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("in state TitleScreen"), std::string::npos) << run.output;
    // The unreadable file is kept under a new name, not deleted.
    EXPECT_TRUE(std::filesystem::exists(data.path() / "device-store.dat.unreadable-1"));
}

// Each run is a session; a run ended by the console quit records its end, a
// killed one does not, and the next run says so.
TEST(RunnerRun, SessionsAreCountedAndAKilledRunIsReportedAsAPossibleCrash) {
    engine::test::TemporaryFolder data;
    const std::string dataDir = " --data-dir " + data.path().string();
    // Four runs share the folder and count up: 1 and 2 quit through the console, 3 is killed, 4
    // looks back on it. The newline after the number keeps "SessionNumber=1" from matching 10 or
    // 12.
    const RunResult first = RunRunner("--headless --fast --seconds 4 --console ApplicationQuit" + dataDir);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("SessionNumber=1\n"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("IsFreshInstall=True"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("console: ApplicationQuit"), std::string::npos) << first.output;

    const RunResult second = RunRunner("--headless --fast --seconds 4 --console ApplicationQuit" + dataDir);
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("SessionNumber=2\n"), std::string::npos) << second.output;
    EXPECT_NE(second.output.find("HasLastSessionPossiblyCrashed=False"), std::string::npos) << second.output;

    // A real-time run, killed once its session is stored.
    const std::filesystem::path log = data.path().parent_path() / (data.path().filename().string() + ".log");
    // With fork and execl the child is the runner itself, so the signal reaches it directly; popen
    // would put a shell in between.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Sends both output streams to the log, which the parent polls. The line after execl is
        // reached only if the runner could not be started, and _exit then ends the child without
        // running the test program's own exit handlers. The 60 seconds leave ample time for the
        // kill to come first.
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, STDERR_FILENO);
        ::dup2(out, STDOUT_FILENO);
        ::execl(OSTREL_RUNNER, OSTREL_RUNNER, "--headless", "--seconds", "60", "--data-dir",
                data.path().c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // Waits up to about five seconds (500 times 10 ms) for session 3 to show in the log. Killed
    // any earlier, the run might not have stored its session, and the next one would not count 4.
    for (int i = 0; i < 500; ++i) {
        std::ifstream written(log);
        const std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
        if (text.find("SessionNumber=3") != std::string::npos)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(child, SIGKILL);
    // Waiting for the child makes sure that it is gone, and its hold on the folder with it, before
    // the next run starts.
    int status = 0;
    ::waitpid(child, &status, 0);
    // Ended by the signal, not by an exit of its own; otherwise the crash report checked below
    // would prove nothing.
    EXPECT_TRUE(WIFSIGNALED(status));
    std::filesystem::remove(log);

    const RunResult afterKill = RunRunner("--headless --fast --seconds 4" + dataDir);
    ASSERT_EQ(afterKill.exitCode, 0) << afterKill.output;
    EXPECT_NE(afterKill.output.find("SessionNumber=4\n"), std::string::npos) << afterKill.output;
    EXPECT_NE(afterKill.output.find("HasLastSessionPossiblyCrashed=True"), std::string::npos)
        << afterKill.output;
}

TEST(RunnerRun, TheCohortOfAFreshInstallIsDefault) {
    const RunResult run = RunRunner("--headless --fast --seconds 4 --console ShowABTestGroup");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("ABTestConsoleCommands: Default"), std::string::npos) << run.output;
}

TEST(RunnerRun, RestartGameBootsAgainToTheTitleScreen) {
    const RunResult run = RunRunner("--headless --fast --seconds 6 --console RestartGame");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The searches below begin at this position, so the title line and session number of the first
    // boot, printed earlier, cannot satisfy them. The restart counts as a new session within the
    // same process.
    const auto restart = run.output.find("console: RestartGame");
    ASSERT_NE(restart, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("None -> TitleScreen", restart), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("SessionNumber=2\n", restart), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("in state TitleScreen"), std::string::npos) << run.output;
}

TEST(RunnerRun, TheSeedMakesTheSessionIdRepeatable) {
    // Cuts out "SessionGuid=" (12 characters) and the 36 characters of a GUID written with
    // hyphens. An absent id gives an empty string, and two of those would compare equal, hence the
    // check for empty before the comparison.
    const auto sessionId = [](const RunResult& run) {
        const auto at = run.output.find("SessionGuid=");
        return at == std::string::npos ? std::string() : run.output.substr(at, 12 + 36);
    };
    // Each run gets a fresh data folder, so equal ids come from the seed and not from something
    // stored.
    const RunResult first = RunRunner("--headless --fast --frames 2 --seed 7");
    const RunResult second = RunRunner("--headless --fast --frames 2 --seed 7");
    const RunResult other = RunRunner("--headless --fast --frames 2 --seed 8");
    ASSERT_FALSE(sessionId(first).empty()) << first.output;
    EXPECT_EQ(sessionId(first), sessionId(second));
    EXPECT_NE(sessionId(first), sessionId(other));
}

} // namespace
