/*
 * Runs text command lines through a Console and checks what they call, print or complain about. A
 * Commands object registers its methods under names; Console splits a line, converts the words to
 * the method's parameter types and calls it, and the method notes the call in a list. A command
 * exists only as long as its Registration, which several tests rely on by ending a scope or
 * calling Reset. Most parsing cases sit in one parameterised table, while completion, help and
 * stream input have tests of their own.
 */
#include "Engine/Console/Console.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace test_console {

// The gap between 1 and 5 matters: "SetMode 2" must be refused because no enumerator has that
// value, and Speedrun must arrive as 5, not as its position in the list.
enum class Mode { Default = 0, Tutorial = 1, Speedrun = 5 };
inline constexpr std::array<std::pair<std::string_view, Mode>, 3> kModes{
    {{"Default", Mode::Default}, {"Tutorial", Mode::Tutorial}, {"Speedrun", Mode::Speedrun}}};
// The parameter serves only for its type: an unqualified call with a Mode finds this overload
// through argument-dependent lookup, so it has to stay in the enum's namespace.
constexpr const auto& EnumEntries(Mode) {
    return kModes;
}

} // namespace test_console

namespace {

using engine::Console;
using test_console::Mode;

// The commands of one test object, registered from its methods in its
// constructor and removed with it.
struct Commands {
    std::vector<std::string> calls;
    // Declared after calls and so destroyed before it: the commands are gone from the console
    // before the list they write to is freed.
    std::vector<Console::Registration> registrations;

    // The console is given this object's address, so a Commands must stay where it was built for
    // as long as its registrations last.
    explicit Commands(Console& console) {
        registrations.push_back(
            console.Register("SetGameMode", this, &Commands::SetGameMode,
                             {.description = "Sets the mode", .argumentNames = {"mode"}}));
        registrations.push_back(
            console.Register("DebugSetScale", this, &Commands::DebugSetScale, {.argumentNames = {"value"}}));
        registrations.push_back(console.Register("PickABTestGroup", this, &Commands::PickABTestGroup,
                                                 {.description = "Forces a cohort",
                                                  .argumentNames = {"group"},
                                                  .completions = {[] {
                                                      // Out of order on purpose: the completion test
                                                      // expects A, B, Control, so the sorting has to be
                                                      // the console's.
                                                      return std::vector<std::string>{"B", "A", "Control"};
                                                  }}}));
        registrations.push_back(
            console.Register("SetMode", this, &Commands::SetMode, {.argumentNames = {"mode"}}));
        registrations.push_back(
            console.Register("Toggle", this, &Commands::Toggle, {.argumentNames = {"name", "on"}}));
        // Registered without options: a command needs neither a description nor argument names.
        registrations.push_back(console.Register("ResetGame", this, &Commands::ResetGame));
    }
    void SetGameMode(int mode) { calls.push_back("SetGameMode " + std::to_string(mode)); }
    // std::to_string prints six decimals, hence "1.500000" in the expected calls.
    void DebugSetScale(float value) { calls.push_back("DebugSetScale " + std::to_string(value)); }
    void PickABTestGroup(const std::string& group) { calls.push_back("PickABTestGroup " + group); }
    void SetMode(Mode mode) { calls.push_back("SetMode " + std::to_string(static_cast<int>(mode))); }
    // By value: the console binds a command's string arguments as values.
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    void Toggle(std::string name, bool on) { calls.push_back("Toggle " + name + (on ? " on" : " off")); }
    // The returned text becomes the output of the result; the void commands have none to give.
    std::string ResetGame() {
        calls.push_back("ResetGame");
        return "storage cleared";
    }
};

struct Case {
    // An empty error marks a line that must run; otherwise call is left empty and the line must be
    // refused.
    std::string line;
    std::string call;  // the recorded call when the line runs
    std::string error; // a part of the error text when it does not
};

class ConsoleParsing : public ::testing::TestWithParam<Case> {};

TEST_P(ConsoleParsing, RunsGoodLinesAndRejectsBadOnes) {
    Console console;
    Commands commands(console);
    const Case& c = GetParam();
    auto result = console.Execute(c.line);
    if (c.error.empty()) {
        EXPECT_TRUE(result.ok) << result.error;
        // ASSERT, not EXPECT, because calls[0] is read next and must exist.
        ASSERT_EQ(commands.calls.size(), 1u);
        EXPECT_EQ(commands.calls[0], c.call);
    } else {
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(commands.calls.empty()) << "a rejected line must run nothing";
        // Searches for a part only, so most cases can give just the telling piece of the message.
        EXPECT_NE(result.error.find(c.error), std::string::npos) << "error was: " << result.error;
    }
}

// Among the edges covered: spaces around words are dropped, a backslash keeps a quote inside a
// quoted argument, 99999999999 does not fit a 32-bit int, "1.5x" fails for its leftover letter,
// and names are case-sensitive, so SetGamemode is unknown.
INSTANTIATE_TEST_SUITE_P(
    Lines, ConsoleParsing,
    ::testing::Values(
        // good calls
        Case{"SetGameMode 3", "SetGameMode 3", ""}, Case{"  SetGameMode   -12  ", "SetGameMode -12", ""},
        Case{"DebugSetScale 1.5", "DebugSetScale 1.500000", ""},
        Case{"DebugSetScale 2", "DebugSetScale 2.000000", ""},
        Case{"PickABTestGroup \"Group B\"", "PickABTestGroup Group B", ""},
        Case{"PickABTestGroup \"say \\\"hi\\\"\"", "PickABTestGroup say \"hi\"", ""},
        Case{"SetMode Speedrun", "SetMode 5", ""}, Case{"SetMode 1", "SetMode 1", ""},
        Case{"Toggle audio true", "Toggle audio on", ""}, Case{"Toggle audio 0", "Toggle audio off", ""},
        Case{"ResetGame", "ResetGame", ""},
        // wrong argument count
        Case{"SetGameMode", "", "SetGameMode takes 1 argument, got 0 (usage: SetGameMode mode:int)"},
        Case{"SetGameMode 1 2", "", "takes 1 argument, got 2"},
        Case{"ResetGame now", "", "takes 0 arguments, got 1"},
        Case{"Toggle audio", "", "takes 2 arguments, got 1"},
        // wrong type
        Case{"SetGameMode abc", "", "SetGameMode: argument 1 'mode' expects int, got 'abc'"},
        Case{"SetGameMode 1.5", "", "expects int, got '1.5'"},
        Case{"SetGameMode 99999999999", "", "expects int"},
        Case{"DebugSetScale fast", "", "'value' expects float, got 'fast'"},
        Case{"DebugSetScale nan", "", "expects float"}, Case{"DebugSetScale 1.5x", "", "expects float"},
        Case{"SetMode Fast", "", "expects Default|Tutorial|Speedrun, got 'Fast'"},
        Case{"SetMode 2", "", "expects Default|Tutorial|Speedrun, got '2'"},
        Case{"Toggle audio yes", "", "argument 2 'on' expects bool, got 'yes'"},
        // unknown command, malformed line
        Case{"SetGamemode 1", "", "Unknown command 'SetGamemode'"}, Case{"", "", "Empty command line"},
        Case{"PickABTestGroup \"open", "", "Unterminated quote"}));

TEST(ConsoleTest, CommandOutputAndFailureAreReported) {
    Console console;
    Commands commands(console);
    auto reset = console.Execute("ResetGame");
    EXPECT_TRUE(reset.ok);
    EXPECT_EQ(reset.output, "storage cleared");

    // The handle must be kept: dropping it would remove the command before Execute runs. The
    // exception is caught inside Execute and turned into an error that starts with the command's
    // name.
    auto failing = console.Register("Explode", [](int) { throw std::runtime_error("boom"); });
    auto result = console.Execute("Explode 1");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "Explode failed: boom");
}

TEST(ConsoleTest, RegistrationRemovesItsCommandAndMayOutliveTheConsole) {
    // Lives outside the block so that it is still holding a command when the console is destroyed.
    Console::Registration kept;
    {
        Console console;
        {
            Commands commands(console);
            EXPECT_TRUE(console.Has("SetGameMode"));
        }
        // Leaving the inner scope destroyed the Commands, and its registrations took their
        // commands with them.
        EXPECT_FALSE(console.Has("SetGameMode"));
        EXPECT_FALSE(console.Execute("SetGameMode 1").ok);
        kept = console.Register("Late", [] {});
    }
    kept.Reset(); // the console is gone; nothing to remove, nothing to crash
    SUCCEED();
}

TEST(ConsoleTest, DuplicateNameIsRefused) {
    Console console;
    auto first = console.Register("Twice", [] {});
    EXPECT_THROW((void)console.Register("Twice", [] {}), std::invalid_argument);
    // A line's first word is the command's name, so a name with a space could never be called.
    EXPECT_THROW((void)console.Register("Two words", [] {}), std::invalid_argument);
}

TEST(ConsoleTest, CompletesCommandNamesAndArguments) {
    Console console;
    Commands commands(console);
    EXPECT_EQ(console.Complete("Set"), (std::vector<std::string>{"SetGameMode", "SetMode"}));
    // The trailing space ends the command's name, so the candidates are now for its first
    // argument.
    EXPECT_EQ(console.Complete("PickABTestGroup "), (std::vector<std::string>{"A", "B", "Control"}));
    EXPECT_EQ(console.Complete("PickABTestGroup C"), (std::vector<std::string>{"Control"}));
    EXPECT_EQ(console.Complete("SetMode T"), (std::vector<std::string>{"Tutorial"}));
    // "x" fills the name, so the candidates are for the bool that follows.
    EXPECT_EQ(console.Complete("Toggle x "), (std::vector<std::string>{"false", "true"}));
    // No candidates, and no error either, for an int, for an argument past the last one, and for
    // an unknown command.
    EXPECT_TRUE(console.Complete("SetGameMode ").empty());
    EXPECT_TRUE(console.Complete("ResetGame x ").empty());
    EXPECT_TRUE(console.Complete("Nothing ").empty());
}

TEST(ConsoleTest, HelpListsUsageAndDescription) {
    Console console;
    Commands commands(console);
    EXPECT_EQ(console.Help("SetGameMode"), "SetGameMode mode:int - Sets the mode");
    EXPECT_EQ(console.Help("Toggle"), "Toggle name:string on:bool");
    EXPECT_FALSE(console.Help("Missing").has_value());
    const std::string all = console.Help();
    // DebugSetScale was registered after SetGameMode but is listed before it: the order is by
    // name, not by registration.
    EXPECT_LT(all.find("DebugSetScale value:float"), all.find("SetGameMode mode:int"));
    EXPECT_NE(all.find("SetMode mode:Default|Tutorial|Speedrun"), std::string::npos);
}

TEST(ConsoleTest, ExecutesLinesReadFromAStream) {
    Console console;
    Commands commands(console);
    std::istringstream input("SetGameMode 2\n\n   \nBogus\nToggle fx false\n");
    auto results = console.ExecuteLines(input);
    // Five lines give three results: the empty one and the one of spaces are skipped, and the
    // failing Bogus does not keep Toggle from running.
    ASSERT_EQ(results.size(), 3u);
    EXPECT_TRUE(results[0].ok);
    EXPECT_FALSE(results[1].ok);
    EXPECT_TRUE(results[2].ok);
    EXPECT_EQ(commands.calls, (std::vector<std::string>{"SetGameMode 2", "Toggle fx off"}));
}

TEST(ConsoleTest, CommandMayRemoveItselfWhileRunning) {
    Console console;
    Console::Registration self;
    int runs = 0;
    self = console.Register("Once", [&] {
        ++runs;
        // Removes the command while its own handler is still on the stack; Execute must still
        // finish and report success.
        self.Reset();
    });
    EXPECT_TRUE(console.Execute("Once").ok);
    EXPECT_FALSE(console.Execute("Once").ok);
    EXPECT_EQ(runs, 1);
}

} // namespace
