/*
 * Tests the analytics value types and two receivers of analytics calls: one keeps the calls in
 * memory, the other appends each as a line of JSON to a file. The file tests work in temporary
 * folders, make calls and then parse the file back, so they check what reached the disk. They
 * cover appending across instances, rotation at a size limit and a folder that cannot be created.
 */
#include "Engine/Analytics/JsonLinesAnalyticsSdk.h"
#include "Engine/Core/Log.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {

// A line that is not valid JSON makes parse throw and fails the test. A file that cannot be opened
// gives an empty list, so callers check the size before they index.
std::vector<nlohmann::ordered_json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream stream(file);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

TEST(AnalyticsValue, DictionariesKeepFirstSetOrderAndReplaceInPlace) {
    AnalyticsDictionary dictionary{{"b", 1}, {"a", "x"}};
    // The new value also changes the type, from an integer to a double, while "b" stays first and
    // the size stays 2.
    dictionary.Set("b", 2.5);
    ASSERT_EQ(dictionary.size(), 2u);
    EXPECT_EQ(dictionary.begin()->first, "b");
    EXPECT_EQ(*dictionary.Find("b"), AnalyticsValue(2.5));
    EXPECT_EQ(dictionary.Find("c"), nullptr);
    EXPECT_EQ(AnalyticsValue(AnalyticsDictionary{{"k", true}, {"n", std::int64_t{3}}}).ToText(),
              "{k=True, n=3}");
    // Widened to double, 0.1f would print as 0.10000000149..., so the text has to come from the
    // float's own precision.
    EXPECT_EQ(AnalyticsValue(0.1f).ToText(), "0.1");
}

// GameStarted takes a level name or a number, with optional properties passed by pointer. A call
// without them is recorded with nullopt, not with an empty dictionary.
TEST(RecordingAnalyticsSdk, RecordsEachCallWithItsArguments) {
    RecordingAnalyticsSdk sdk;
    const AnalyticsDictionary properties{{"mode", "hard"}};
    sdk.GameStarted("Level: 3");
    sdk.GameFinished(true, 0.0f, "Level: 3");
    sdk.GameStarted(4, &properties);
    sdk.CustomEvent("app_installed_ok");

    ASSERT_EQ(sdk.calls().size(), 4u);
    EXPECT_EQ(sdk.calls()[0], (AnalyticsSdkCall{"GameStarted", {{"levelName", "Level: 3"}}, std::nullopt}));
    EXPECT_EQ(sdk.calls()[1].arguments,
              (AnalyticsDictionary{{"levelCompleted", true}, {"score", 0.0f}, {"levelName", "Level: 3"}}));
    EXPECT_EQ(sdk.calls()[2].properties, properties);
    EXPECT_EQ(*sdk.calls()[3].arguments.Find("eventName"), AnalyticsValue("app_installed_ok"));
}

TEST(JsonLinesAnalyticsSdk, AppendsOneTypedObjectPerCallAcrossInstances) {
    test::TemporaryFolder folder;
    Log log;
    {
        JsonLinesAnalyticsSdk sdk(folder.path(), log);
        const AnalyticsDictionary properties{{"a", std::int64_t{1}}, {"b", AnalyticsDictionary{{"c", 2.5}}}};
        sdk.GameStarted("Level: 1", &properties);
        // Flushed per line: readable while the sink is still open.
        EXPECT_EQ(ReadLines(sdk.file()).size(), 1u);
    }
    // The first instance is closed by now. The second opens the same folder and must add to the
    // file, which is why two lines are expected.
    JsonLinesAnalyticsSdk again(folder.path(), log);
    again.GameFinished(false, 0.0f, "Level: 1");

    const auto lines = ReadLines(folder.path() / JsonLinesAnalyticsSdk::kFileName);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["call"], "GameStarted");
    EXPECT_EQ(lines[0]["arguments"]["levelName"], "Level: 1");
    // Properties carry their type beside the value, at each nesting level checked here, while
    // arguments are plain JSON values. A call without properties writes null.
    EXPECT_EQ(lines[0]["properties"]["a"], (nlohmann::ordered_json{{"type", "int64"}, {"value", 1}}));
    EXPECT_EQ(lines[0]["properties"]["b"]["type"], "dictionary");
    EXPECT_EQ(lines[0]["properties"]["b"]["value"]["c"]["type"], "double");
    EXPECT_EQ(lines[1]["arguments"]["levelCompleted"], false);
    EXPECT_TRUE(lines[1]["properties"].is_null());
}

TEST(JsonLinesAnalyticsSdk, RotatesOnceWhenTheFileWouldPassItsLimit) {
    test::TemporaryFolder folder;
    Log log;
    // The added 1 is the line break. The level numbers 0 to 4 have one digit each, so the five
    // lines are equally long and the limit below holds exactly two of them.
    const std::size_t lineSize =
        JsonLinesAnalyticsSdk::ToJsonLine({"GameStarted", {{"levelName", "Level: 1"}}, std::nullopt}).size() +
        1;
    JsonLinesAnalyticsSdk sdk(folder.path(), log, lineSize * 2);
    // Levels 0 and 1 fill the file exactly to its limit. Level 2 would pass it, so those two move
    // to the rotated file. Levels 2 and 3 fill the new file, and level 4 moves them over,
    // replacing 0 and 1. That leaves 4 in the current file and 2 and 3 in the rotated one.
    for (int i = 0; i < 5; ++i)
        sdk.GameStarted("Level: " + std::to_string(i));

    const auto current = ReadLines(folder.path() / JsonLinesAnalyticsSdk::kFileName);
    const auto rotated = ReadLines(folder.path() / JsonLinesAnalyticsSdk::kRotatedFileName);
    ASSERT_EQ(current.size(), 1u);
    ASSERT_EQ(rotated.size(), 2u);
    EXPECT_EQ(rotated[0]["arguments"]["levelName"], "Level: 2");
    EXPECT_EQ(current[0]["arguments"]["levelName"], "Level: 4");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "analytics.jsonl.2"));
}

TEST(JsonLinesAnalyticsSdk, AnUnwritableFolderIsLoggedOnceAndNeverThrows) {
    test::TemporaryFolder folder;
    // A regular file stands where the sink needs a parent folder, so the folder "sub" cannot be
    // created. Both calls must return normally, with one error logged between them.
    std::ofstream(folder.path() / "file") << "x";
    Log log;
    auto sink = std::make_shared<RecordingLogSink>();
    log.AddSink(sink);
    JsonLinesAnalyticsSdk sdk(folder.path() / "file" / "sub", log);
    EXPECT_NO_THROW(sdk.GameStarted("Level: 1"));
    EXPECT_NO_THROW(sdk.GameStarted("Level: 2"));
    EXPECT_EQ(sink->Count(LogLevel::Error), 1u);
}

} // namespace
} // namespace engine
