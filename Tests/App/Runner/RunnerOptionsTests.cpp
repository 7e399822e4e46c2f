/*
 * Checks the command-line parser in-process, with no runner started: argument lists go straight to
 * ParseRunnerOptions, and the tests read the fields of its result or the text it leaves in
 * `error`. The first tests cover accepted lists, together with the values some fields have when
 * their option is absent. The table at the end feeds one parameterised test with lists that must
 * be refused, each paired with a piece of the expected message, so a new refusal needs only a new
 * row.
 */
#include "App/RunnerOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ostrel_app {
namespace {

TEST(RunnerOptions, ReadsEveryOption) {
    std::string error;
    const auto options = ParseRunnerOptions({"--headless", "--seconds", "5",          "--frames",
                                             "120",        "--fast",    "--console",  "SetGameMode 2",
                                             "--console",  "Help",      "--complete", "Set",
                                             "--complete", "",          "--content",  "/tmp/content",
                                             "--data-dir", "/tmp/data", "--seed",     "18446744073709551615"},
                                            error);
    // The fatal check has to come first, because the lines below dereference the result.
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_DOUBLE_EQ(*options->seconds, 5.0);
    EXPECT_EQ(*options->frames, 120);
    EXPECT_TRUE(options->fast);
    // Repeated options gather in the order given. The empty completion prefix below counts as an
    // entry of its own, while an empty --data-dir or --script is refused.
    EXPECT_EQ(options->commands, (std::vector<std::string>{"SetGameMode 2", "Help"}));
    EXPECT_EQ(options->completions, (std::vector<std::string>{"Set", ""}));
    EXPECT_EQ(options->contentRoot, "/tmp/content");
    EXPECT_EQ(options->dataDir, "/tmp/data");
    // This is 2^64 - 1, the largest 64-bit unsigned value: a parser going through a signed integer
    // or a double would lose it.
    EXPECT_EQ(options->seed, 18446744073709551615u);
    EXPECT_TRUE(options->script.empty());
    EXPECT_FALSE(options->digest);
}

TEST(RunnerOptions, ReadsTheScriptAndDigestOptions) {
    std::string error;
    const auto options =
        ParseRunnerOptions({"--script", "taps.script", "--digest", "--device", "phone.json"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->script, "taps.script");
    EXPECT_EQ(options->device, "phone.json");
    EXPECT_TRUE(options->digest);
    EXPECT_FALSE(options->seed);
}

TEST(RunnerOptions, ReadsTheWindowOptions) {
    std::string error;
    auto options =
        ParseRunnerOptions({"--window", "720x1280", "--screenshot", "title.png", "--frames", "200"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->windowWidth, 720);
    EXPECT_EQ(options->windowHeight, 1280);
    EXPECT_EQ(options->screenshot, "title.png");
    // An empty list is valid. The second parse replaces the whole result, so the 720x1280 window
    // read above must not show in the defaults.
    options = ParseRunnerOptions({}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->windowWidth, 540);
    EXPECT_EQ(options->windowHeight, 960);
    EXPECT_TRUE(options->screenshot.empty());
}

struct BadArguments {
    std::vector<std::string> arguments;
    // A fragment looked for anywhere in the error, so the rest of the wording may change freely.
    const char* message;
};

class RunnerOptionsErrors : public ::testing::TestWithParam<BadArguments> {};

TEST_P(RunnerOptionsErrors, RefusesWithAMessage) {
    std::string error;
    EXPECT_FALSE(ParseRunnerOptions(GetParam().arguments, error));
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// The seed row ending in 616 is one above the largest 64-bit value and must be refused, not
// wrapped round to 0. The --screenshot rows fix its ties to other options: it needs --frames and
// cannot go with --headless.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerOptionsErrors,
    ::testing::Values(
        BadArguments{{"--seconds"}, "--seconds needs"}, BadArguments{{"--seconds", "-1"}, "0 or more"},
        BadArguments{{"--seconds", "five"}, "found 'five'"},
        BadArguments{{"--frames", "2.5"}, "whole number"}, BadArguments{{"--console"}, "--console needs"},
        BadArguments{{"--complete"}, "--complete needs"}, BadArguments{{"--data-dir"}, "--data-dir needs"},
        BadArguments{{"--data-dir", ""}, "empty"}, BadArguments{{"--script"}, "--script needs"},
        BadArguments{{"--script", ""}, "empty"}, BadArguments{{"--device"}, "--device needs"},
        BadArguments{{"--device", ""}, "empty"},
        BadArguments{{"--seed", "-3"}, "--seed needs a whole number"},
        BadArguments{{"--seed", "18446744073709551616"}, "found '18446"},
        BadArguments{{"--seed"}, "--seed needs"}, BadArguments{{"--window"}, "--window needs"},
        BadArguments{{"--window", "540"}, "found '540'"},
        BadArguments{{"--window", "0x960"}, "found '0x960'"},
        BadArguments{{"--window", "540x960x2"}, "found '540x960x2'"},
        BadArguments{{"--window", "x960"}, "found 'x960'"},
        BadArguments{{"--screenshot", "a.png"}, "needs --frames"},
        BadArguments{{"--screenshot", ""}, "empty"},
        BadArguments{{"--headless", "--screenshot", "a.png", "--frames", "3"}, "leave out --headless"},
        BadArguments{{"--windowed"}, "unknown argument '--windowed'"}));

} // namespace
} // namespace ostrel_app
