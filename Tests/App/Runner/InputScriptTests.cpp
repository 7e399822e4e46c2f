/*
 * Feeds input scripts to the parser and the file loader and checks the steps or the error that
 * come back. Accepted text becomes a list of steps, each with its kind, source line, start time,
 * duration and arguments. Refused text or files throw a ScriptError whose message starts with the
 * file and line. The table of bad lines runs through one parameterised test, while the loader's
 * own errors are provoked with a missing file and an oversized one.
 */
#include "App/InputScript.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace ostrel_app {
namespace {

using Kind = ScriptStep::Kind;

TEST(InputScript, StepsGetTheirTimesFromWaitAtAndThePointersBeforeThem) {
    const InputScript script = ParseInputScript(R"(# a comment
wait 4
tap 540 960
hold 10 20 0.5

swipe 0 0 100.5 -20 0.25
at 6
tap-object Captain Hook
console "SetGameMode 2"
console ResetGame
expect state TitleScreen
expect log Tap by touch 0
quit
)",
                                                "taps.script");
    // The comment, the blank line, wait and at produce no step, so nine of the thirteen lines
    // remain.
    ASSERT_EQ(script.steps.size(), 9u);
    const auto& s = script.steps;
    EXPECT_EQ(s[0].kind, Kind::Tap);
    EXPECT_EQ(s[0].line, 3);
    EXPECT_DOUBLE_EQ(s[0].time, 4.0);
    EXPECT_DOUBLE_EQ(s[0].duration, kTapSeconds);
    EXPECT_EQ(s[0].numbers, (std::vector<float>{540.0f, 960.0f}));
    EXPECT_EQ(s[1].kind, Kind::Hold);
    // A pointer step delays what follows by its duration: the tap at 4.0 lasts 0.1, so the hold
    // starts at 4.1, and its 0.5 seconds put the swipe at 4.6.
    EXPECT_DOUBLE_EQ(s[1].time, 4.1);
    EXPECT_DOUBLE_EQ(s[1].duration, 0.5);
    EXPECT_EQ(s[1].numbers.size(), 2u);
    EXPECT_EQ(s[2].kind, Kind::Swipe);
    EXPECT_EQ(s[2].line, 6);
    EXPECT_DOUBLE_EQ(s[2].time, 4.6);
    EXPECT_EQ(s[2].numbers, (std::vector<float>{0.0f, 0.0f, 100.5f, -20.0f}));
    EXPECT_EQ(s[3].kind, Kind::TapObject);
    // The swipe ends at 4.85, but "at 6" sets the time outright instead of adding to it.
    EXPECT_DOUBLE_EQ(s[3].time, 6.0);
    EXPECT_EQ(s[3].text, "Captain Hook");
    // The quotes around the console text are stripped; the unquoted form below gives its text in
    // the same way.
    EXPECT_EQ(s[4].text, "SetGameMode 2");
    EXPECT_EQ(s[5].text, "ResetGame");
    EXPECT_DOUBLE_EQ(s[5].time, 6.1);
    EXPECT_EQ(s[6].kind, Kind::ExpectState);
    EXPECT_EQ(s[6].text, "TitleScreen");
    EXPECT_EQ(s[7].kind, Kind::ExpectLog);
    EXPECT_EQ(s[7].text, "Tap by touch 0");
    EXPECT_EQ(s[8].kind, Kind::Quit);
    EXPECT_EQ(s[8].line, 13);
}

struct BadLine {
    const char* text;
    int line;
    // A fragment to be found somewhere in the message, not the whole of it.
    const char* expected;
};

class BadScriptTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadScriptTest, IsRefusedNamingTheFileTheLineAndWhatWasExpected) {
    try {
        ParseInputScript(GetParam().text, "play.script");
        FAIL() << "accepted:\n" << GetParam().text;
    } catch (const ScriptError& error) {
        const std::string message = error.what();
        // Searching backwards from position 0 can match only at the very start, so the message
        // must begin with the file and line.
        EXPECT_EQ(message.rfind("play.script:" + std::to_string(GetParam().line) + ": expected", 0), 0u)
            << message;
        EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BadScriptTest,
    ::testing::Values(
        BadLine{"wait 1\njump 3\n", 2, "a command (wait, at, tap"},
        BadLine{"wait\n", 1, "found the end of the line"}, BadLine{"wait -2\n", 1, "seconds of 0 or more"},
        BadLine{"wait 1s\n", 1, "found '1s'"}, BadLine{"wait nan\n", 1, "found 'nan'"},
        BadLine{"tap 10\n", 1, "pixel coordinate (tap X Y)"}, BadLine{"tap 10 20 30\n", 1, "end of the line"},
        BadLine{"hold 1 2\n", 1, "hold X Y SECONDS"},
        BadLine{"swipe 1 2 3 4 -1\n", 1, "seconds of 0 or more"}, BadLine{"wait 3\nat 2\n", 2, "a time of 3"},
        BadLine{"tap-object\n", 1, "tap-object NAME"}, BadLine{"click\n", 1, "click PATH"},
        BadLine{"console \"SetGameMode 2\n", 1, "closing '\"'"},
        BadLine{"console \"Help\" now\n", 1, "end of the line after the closing quote"},
        BadLine{"console \"\"\n", 1, "empty text"},
        BadLine{"expect state Playing\n", 1, "a game state (None, MainMenu"},
        BadLine{"expect level 3\n", 1, "'expect state NAME' or 'expect log TEXT'"},
        BadLine{"quit now\n", 1, "end of the line"}));

TEST(InputScript, ClickTakesTheRestOfTheLineAsAnObjectPathAndATapsTime) {
    const InputScript script =
        ParseInputScript("wait 1\nclick MainCanvas/Title Screen/Play\nwait 0.5\n", "ui.script");
    // Both waits shape the timing without becoming steps, and the one after the click does not
    // move it from 1.0.
    ASSERT_EQ(script.steps.size(), 1u);
    EXPECT_EQ(script.steps[0].kind, Kind::Click);
    EXPECT_EQ(script.steps[0].text, "MainCanvas/Title Screen/Play");
    EXPECT_DOUBLE_EQ(script.steps[0].time, 1.0);
    EXPECT_DOUBLE_EQ(script.steps[0].duration, kTapSeconds);
}

TEST(InputScript, AMissingFileIsAnErrorNamingIt) {
    try {
        LoadInputScript("/nonexistent/play.script");
        FAIL();
    } catch (const ScriptError& error) {
        EXPECT_NE(
            std::string(error.what()).find("/nonexistent/play.script:0: expected a readable script file"),
            std::string::npos)
            << error.what();
    }
}

// Sparse, so the 100 MB take no room on the disk.
TEST(InputScript, AFileLongerThanTheLimitIsRefusedUnread) {
    engine::test::TemporaryFolder folder;
    const std::filesystem::path file = folder.path() / "huge.script";
    std::ofstream(file) << "wait 1\n";
    // The file still begins with a valid "wait 1", so its size is what gets it refused: 100 * 1024
    // * 1024 is the 104857600 in the message.
    std::filesystem::resize_file(file, 100ULL * 1024 * 1024);
    try {
        LoadInputScript(file);
        FAIL();
    } catch (const ScriptError& error) {
        EXPECT_NE(
            std::string(error.what()).find(":0: expected a script of at most 4194304 bytes, found 104857600"),
            std::string::npos)
            << error.what();
    }
}

} // namespace
} // namespace ostrel_app
