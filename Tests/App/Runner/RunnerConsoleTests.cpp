/*
 * Checks the layer that runs and completes lines typed for the runner's console. The fixture
 * registers two commands, one taking an enum, and the tests pass lines through
 * RunRunnerConsoleLine or CompleteRunnerConsoleLine. A line starting with the word help is
 * answered with the console's help and flagged isHelp, unless a command of that name is
 * registered; other lines go to the console itself. Tables of cases cover the help answers and the
 * completions.
 */
#include "App/RunnerConsole.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ostrel_app {
namespace {

enum class Speed { Slow, Fast };
// The names a console line uses for the values: "SetSpeed Fast" reaches the handler as
// Speed::Fast.
inline constexpr std::pair<std::string_view, Speed> kSpeeds[] = {{"Slow", Speed::Slow},
                                                                 {"Fast", Speed::Fast}};
// The unnamed argument serves to pick the overload by type; its value is not read.
constexpr const auto& EnumEntries(Speed) {
    return kSpeeds;
}

class RunnerConsoleTest : public ::testing::Test {
protected:
    RunnerConsoleTest() {
        registrations_.push_back(
            console_.Register("SetSpeed", [this](Speed value) { speed_ = value; },
                              {.description = "Sets the speed", .argumentNames = {"speed"}}));
        registrations_.push_back(console_.Register("ResetGame", [] {}));
    }

    engine::Console console_;
    // Declared after console_, so the registrations are destroyed before the console they came
    // from.
    std::vector<engine::Console::Registration> registrations_;
    Speed speed_ = Speed::Slow;
};

struct HelpCase {
    const char* line;
    bool ok;
    const char* text; // found in the output when ok, in the error otherwise
};

class RunnerConsoleHelp : public RunnerConsoleTest, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(RunnerConsoleHelp, AnswersWithTheConsolesHelp) {
    const RunnerConsoleAnswer answer = RunRunnerConsoleLine(console_, GetParam().line);
    EXPECT_TRUE(answer.isHelp);
    EXPECT_EQ(answer.result.ok, GetParam().ok) << answer.result.error;
    const std::string& text = answer.result.ok ? answer.result.output : answer.result.error;
    EXPECT_NE(text.find(GetParam().text), std::string::npos) << text;
}

// The last two cases fail yet still count as help: isHelp tells who answered, not whether the
// answer succeeded.
INSTANTIATE_TEST_SUITE_P(
    Lines, RunnerConsoleHelp,
    ::testing::Values(HelpCase{"help", true, "ResetGame\nSetSpeed speed:"},
                      HelpCase{"  help  ", true, "SetSpeed speed:"},
                      HelpCase{"help SetSpeed", true, "SetSpeed speed:"},
                      HelpCase{"help \"SetSpeed\"", true, " - Sets the speed\n"},
                      HelpCase{"help NoSuchCommand", false, "Unknown command 'NoSuchCommand'"},
                      HelpCase{"help SetSpeed ResetGame", false, "at most one command name"}));

TEST_F(RunnerConsoleTest, HelpOfOneCommandIsThatCommandAlone) {
    const RunnerConsoleAnswer answer = RunRunnerConsoleLine(console_, "help ResetGame");
    // The whole output is compared: with no arguments and no description, the entry is just the
    // name and a line break.
    EXPECT_EQ(answer.result.output, "ResetGame\n");
}

TEST_F(RunnerConsoleTest, OtherLinesAreTheConsolesOwn) {
    const RunnerConsoleAnswer run = RunRunnerConsoleLine(console_, "SetSpeed Fast");
    EXPECT_FALSE(run.isHelp);
    EXPECT_TRUE(run.result.ok) << run.result.error;
    EXPECT_EQ(speed_, Speed::Fast);

    const RunnerConsoleAnswer unknown = RunRunnerConsoleLine(console_, "Help");
    EXPECT_FALSE(unknown.isHelp) << "the word is lower case, as typed in a shell";
    EXPECT_EQ(unknown.result.error, "Unknown command 'Help'");
    EXPECT_FALSE(RunRunnerConsoleLine(console_, "help \"unterminated").result.ok);
}

TEST_F(RunnerConsoleTest, ARegisteredHelpCommandTakesPrecedence) {
    int calls = 0;
    // Declared after calls, which the handler captures by reference, so the registration is gone
    // before the counter is.
    auto registration = console_.Register("help", [&calls] { ++calls; });
    const RunnerConsoleAnswer answer = RunRunnerConsoleLine(console_, "help");
    EXPECT_FALSE(answer.isHelp);
    EXPECT_TRUE(answer.result.ok);
    EXPECT_EQ(calls, 1);
}

struct CompletionCase {
    const char* line;
    std::vector<std::string> expected;
};

class RunnerConsoleCompletion : public RunnerConsoleTest,
                                public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(RunnerConsoleCompletion, CompletesTheLastWord) {
    // Comparing vectors makes the order part of the expectation, not just the set of words.
    EXPECT_EQ(CompleteRunnerConsoleLine(console_, GetParam().line), GetParam().expected);
}

// Candidates come sorted, not in order of registration or declaration: Fast precedes Slow, and
// lower-case help follows the capitalised commands. A trailing space starts a new, empty word, so
// "SetSpeed " offers each speed. "help ResetGame " offers nothing, because help takes at most one
// name.
INSTANTIATE_TEST_SUITE_P(Lines, RunnerConsoleCompletion,
                         ::testing::Values(CompletionCase{"", {"ResetGame", "SetSpeed", "help"}},
                                           CompletionCase{"Se", {"SetSpeed"}}, CompletionCase{"he", {"help"}},
                                           CompletionCase{"helpx", {}},
                                           CompletionCase{"SetSpeed ", {"Fast", "Slow"}},
                                           CompletionCase{"SetSpeed F", {"Fast"}},
                                           CompletionCase{"help ", {"ResetGame", "SetSpeed"}},
                                           CompletionCase{"help Re", {"ResetGame"}},
                                           CompletionCase{"help ResetGame ", {}},
                                           CompletionCase{"Nope ", {}}));

} // namespace
} // namespace ostrel_app
