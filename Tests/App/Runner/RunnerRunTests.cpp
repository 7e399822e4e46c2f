#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

struct RunResult {
    std::string output;
    int exitCode = -1;
};

RunResult RunRunner(const std::string& arguments) {
    const std::string command = std::string(OSTREL_RUNNER) + " " + arguments + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return result;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr)
        result.output += buffer.data();
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(RunnerRun, ReadmeRunShowsTheBootReachingTheTitleScreen) {
    const RunResult run = RunRunner("--headless --seconds 5");

    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("GameState: None -> TitleScreen"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("in state TitleScreen"), std::string::npos) << run.output;
}

TEST(RunnerRun, FastRunWithAConsoleCommandRunsItAfterStartUp) {
    const RunResult run = RunRunner("--headless --fast --seconds 4 --console \"SetGameMode 2\"");

    EXPECT_EQ(run.exitCode, 0) << run.output;
    const auto title = run.output.find("None -> TitleScreen");
    const auto command = run.output.find("console: SetGameMode 2");
    ASSERT_NE(title, std::string::npos) << run.output;
    ASSERT_NE(command, std::string::npos) << run.output;
    EXPECT_LT(title, command);
}

TEST(RunnerRun, BadArgumentsAndFailingCommandsGiveAnErrorExit) {
    EXPECT_EQ(RunRunner("--seconds").exitCode, 2);

    const RunResult run = RunRunner("--headless --fast --seconds 4 --console \"NoSuchCommand\"");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("Unknown command 'NoSuchCommand'"), std::string::npos) << run.output;
}

TEST(RunnerRun, FrameBoundStopsBeforeStartUpFinishes) {
    const RunResult run = RunRunner("--headless --fast --frames 30");

    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("stopped after 30 frames"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("in state None"), std::string::npos) << run.output;
}

} // namespace
