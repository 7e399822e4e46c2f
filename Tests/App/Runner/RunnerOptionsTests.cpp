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
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_DOUBLE_EQ(*options->seconds, 5.0);
    EXPECT_EQ(*options->frames, 120);
    EXPECT_TRUE(options->fast);
    EXPECT_EQ(options->commands, (std::vector<std::string>{"SetGameMode 2", "Help"}));
    EXPECT_EQ(options->completions, (std::vector<std::string>{"Set", ""}));
    EXPECT_EQ(options->contentRoot, "/tmp/content");
    EXPECT_EQ(options->dataDir, "/tmp/data");
    EXPECT_EQ(options->seed, 18446744073709551615u);
    EXPECT_TRUE(options->script.empty());
    EXPECT_FALSE(options->digest);
}

TEST(RunnerOptions, ReadsTheScriptAndDigestOptions) {
    std::string error;
    const auto options = ParseRunnerOptions({"--script", "taps.script", "--digest"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->script, "taps.script");
    EXPECT_TRUE(options->digest);
    EXPECT_FALSE(options->seed);
}

struct BadArguments {
    std::vector<std::string> arguments;
    const char* message;
};

class RunnerOptionsErrors : public ::testing::TestWithParam<BadArguments> {};

TEST_P(RunnerOptionsErrors, RefusesWithAMessage) {
    std::string error;
    EXPECT_FALSE(ParseRunnerOptions(GetParam().arguments, error));
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Cases, RunnerOptionsErrors,
                         ::testing::Values(BadArguments{{"--seconds"}, "--seconds needs"},
                                           BadArguments{{"--seconds", "-1"}, "0 or more"},
                                           BadArguments{{"--seconds", "five"}, "found 'five'"},
                                           BadArguments{{"--frames", "2.5"}, "whole number"},
                                           BadArguments{{"--console"}, "--console needs"},
                                           BadArguments{{"--complete"}, "--complete needs"},
                                           BadArguments{{"--data-dir"}, "--data-dir needs"},
                                           BadArguments{{"--data-dir", ""}, "empty"},
                                           BadArguments{{"--script"}, "--script needs"},
                                           BadArguments{{"--script", ""}, "empty"},
                                           BadArguments{{"--seed", "-3"}, "--seed needs a whole number"},
                                           BadArguments{{"--seed", "18446744073709551616"}, "found '18446"},
                                           BadArguments{{"--seed"}, "--seed needs"},
                                           BadArguments{{"--window"}, "unknown argument '--window'"}));

} // namespace
} // namespace ostrel_app
