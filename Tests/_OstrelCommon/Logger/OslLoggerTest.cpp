/*
 * Drives the logging macros against a real runtime and reads the outcome in three places: the
 * recording sink, the buffer of lines kept for the file, and the file itself in a temporary
 * folder. A route ties the static logger to a log, a clock and a folder for as long as the route
 * lives. A parameters component supplies the tag filter, the format and the file settings. The
 * buffer and the registered parameters are static, so each test has to leave them empty for the
 * next one.
 */
#include "_OstrelCommon/Scripts/Logger/OslLogger.h"

#include "Engine/Core/Runtime.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"
#include "_OstrelCommon/Scripts/Logger/LoggerParameters.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ostrel::Common {
namespace {

// A file that cannot be opened reads as empty text, so a missing file fails the comparison instead
// of throwing.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream stream(path);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

class OslLoggerTest : public ::testing::Test {
protected:
    OslLoggerTest() { runtime_.log().AddSink(sink_); }
    // Members are destroyed after this body, so the route and the folder still exist here and the
    // flush has somewhere to put leftover lines. Without both calls a later test could meet this
    // test's parameters or its lines.
    ~OslLoggerTest() override {
        LoggerParameters::Instance(nullptr);
        OslLogger::FlushLogs("drain.log");
    }

    // A parameters object on an object of its own, woken with the given settings.
    LoggerParameters& AddParameters(std::vector<std::string> filter, bool toFile = false,
                                    std::string fileName = {}) {
        engine::GameObject& holder = runtime_.CreateGameObject("LoggerParameters");
        // The component is added to an inactive object so that it does not wake before its
        // settings are in place; SetActive(true) below wakes it with them.
        holder.SetActive(false);
        LoggerParameters& parameters = holder.AddComponent<LoggerParameters>();
        parameters._tagFilter = std::move(filter);
        parameters._logToFile = toFile;
        parameters._logFileName = std::move(fileName);
        holder.SetActive(true);
        return parameters;
    }

    // Filters by source, because the same sink also receives records from other parts, such as the
    // warnings of LoggerParameters.
    std::vector<std::string> Messages() const {
        std::vector<std::string> messages;
        for (const auto& record : sink_->records())
            if (record.source == OslLogger::kLogSource)
                messages.push_back(record.message);
        return messages;
    }

    engine::test::TemporaryFolder folder_;
    engine::Runtime runtime_;
    std::shared_ptr<engine::RecordingLogSink> sink_ = std::make_shared<engine::RecordingLogSink>();
    // Declared last because it is built from the runtime and the folder; it is also destroyed
    // first, before either of them goes.
    OslLogger::Route route_{runtime_, folder_.path()};
};

TEST_F(OslLoggerTest, DefaultFormatShowsFrameTimeTagAndMessage) {
    engine::Time time;
    // 120 frames of 2.5/120 s add up to 2.5 s, which the default format shows as [120]002.50.
    for (int frame = 0; frame < 120; ++frame)
        time.BeginFrame(2.5f / 120.0f);
    OslLogger::Route atFrame120(runtime_.log(), time, folder_.path());

    OSL_LOG("Net", "message");
    OSL_LOG("untagged");

    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[0], "[120]002.50: [Net]message");
    EXPECT_EQ(Messages()[1], "[120]002.50: untagged") << "an empty tag has no brackets";
    EXPECT_EQ(sink_->records()[0].level, engine::LogLevel::Info);
    EXPECT_TRUE(OslLogger::BufferedLines().empty()) << "nothing is kept without parameters";
}

// The filter lists the tags to hide, not those to show. An empty string in it stands for untagged
// messages, so {""} hides only those, while an empty list hides nothing.
TEST_F(OslLoggerTest, TheFilterSilencesItsTagsOnly) {
    struct Case {
        std::vector<std::string> filter;
        std::vector<std::string> shownTags;
    };
    const std::vector<Case> cases = {
        {{"Net"}, {"UI", ""}},
        {{}, {"Net", "UI", ""}},
        {{""}, {"Net", "UI"}},
    };
    for (const Case& c : cases) {
        LoggerParameters& parameters = AddParameters(c.filter);
        // Drops the records of the round before, which would otherwise be counted again.
        sink_->Clear();
        for (const char* tag : {"Net", "UI", ""})
            OSL_LOG(tag, "m");
        // Format puts the current frame and time in front. No frame is stepped between logging and
        // this point, so both texts carry the same prefix.
        std::vector<std::string> expected;
        for (const std::string& tag : c.shownTags)
            expected.push_back(OslLogger::Format(tag, "m"));
        EXPECT_EQ(Messages(), expected);
        runtime_.DestroyImmediate(parameters.gameObject());
    }
}

// The three prefixes are padded to six characters, so the text behind them lines up in the file. A
// value that is not a string, such as 42, is logged as its text with an empty tag.
TEST_F(OslLoggerTest, FileLinesCarryTheLevelPrefix) {
    AddParameters({}, true, "game.log");
    OSL_LOG("Net", "info");
    OSL_LOG_WARNING("Net", "careful");
    OSL_LOG_EXCEPTION("Net", std::runtime_error("broken"));
    OSL_LOG(42);

    const auto& lines = OslLogger::BufferedLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Log  :" + OslLogger::Format("Net", "info"));
    EXPECT_EQ(lines[1], "Warn :" + OslLogger::Format("Net", "careful"));
    // The exception's entry goes on after the line break, so only its start and its first line are
    // compared.
    EXPECT_EQ(lines[2].rfind("Error:", 0), 0u);
    EXPECT_NE(lines[2].find("[Net]Exception caught:broken\n"), std::string::npos) << lines[2];
    EXPECT_EQ(lines[3], "Log  :" + OslLogger::Format("", "42"));
    EXPECT_EQ(sink_->records()[2].level, engine::LogLevel::Error);
}

// Flushing with nothing buffered must not even create the file. The second real flush adds "three"
// behind "one" and "two", which shows that the file is opened for appending, and each line ends in
// a line break.
TEST_F(OslLoggerTest, FlushesAppendAndAnEmptyBufferTouchesNoFile) {
    AddParameters({}, true, "game.log");
    const auto file = folder_.path() / "game.log";
    OslLogger::FlushLogs("game.log");
    EXPECT_FALSE(std::filesystem::exists(file));

    OSL_LOG("A", "one");
    OSL_LOG("A", "two");
    OslLogger::FlushLogs("game.log");
    OSL_LOG("A", "three");
    OslLogger::FlushLogs("game.log");

    EXPECT_EQ(ReadFile(file), "Log  :" + OslLogger::Format("A", "one") +
                                  "\nLog  :" + OslLogger::Format("A", "two") +
                                  "\nLog  :" + OslLogger::Format("A", "three") + "\n");
    EXPECT_TRUE(OslLogger::BufferedLines().empty());
}

TEST_F(OslLoggerTest, TheFlushRoutineWritesOnItsIntervalAndQuitFlushesTheRest) {
    LoggerParameters& parameters = AddParameters({}, true, "game.log");
    const auto file = folder_.path() / "game.log";
    OSL_LOG("A", "early");
    const std::string early = "Log  :" + OslLogger::Format("A", "early") + "\n";
    // 50 steps of 1/60 s come to about 0.83 s and 20 more to about 1.17 s, so the first write has
    // to fall between the two.
    for (int i = 0; i < 50; ++i)
        runtime_.Step(1.0f / 60.0f);
    EXPECT_FALSE(std::filesystem::exists(file)) << "not before the interval";
    for (int i = 0; i < 20; ++i)
        runtime_.Step(1.0f / 60.0f);
    EXPECT_EQ(ReadFile(file), early);

    OSL_LOG("A", "late");
    const std::string late = "Log  :" + OslLogger::Format("A", "late") + "\n";
    // No step follows the late line, so only the quit call itself can have written it. Quitting
    // also gives up the registered instance.
    parameters.OnApplicationQuit();
    EXPECT_NE(ReadFile(file).find(late), std::string::npos);
    EXPECT_FALSE(LoggerParameters::HasInstance());
}

// The name must be a plain file name: an empty one, one with a slash or a backslash, and the
// parent folder are all refused. Lines are then not buffered either, since nothing would ever
// write them out.
TEST_F(OslLoggerTest, AnUnusableFileNameKeepsFileLoggingOffWithAWarning) {
    for (const char* name : {"", "logs/game.log", "..", "a\\b"}) {
        LoggerParameters& parameters = AddParameters({}, true, name);
        EXPECT_FALSE(LoggerParameters::IsFileLoggingEnabled()) << name;
        EXPECT_TRUE(sink_->ContainsFrom(LoggerParameters::kLogSource, "file logging is off")) << name;
        OSL_LOG("A", "kept nowhere");
        EXPECT_TRUE(OslLogger::BufferedLines().empty());
        runtime_.DestroyImmediate(parameters.gameObject());
        sink_->Clear();
    }
}

TEST_F(OslLoggerTest, WithoutAPersistentDataFolderNothingIsWrittenAndTheLinesStay) {
    AddParameters({}, true, "game.log");
    // This route replaces the fixture's for the rest of the test; its empty path stands for a
    // platform without a persistent-data folder.
    OslLogger::Route noFolder(runtime_, {});
    // For a missing file file_size returns the largest value instead of throwing, so "absent
    // before and after" compares equal too.
    const auto sizeInWorkingFolder = [] {
        std::error_code missing;
        return std::filesystem::file_size("game.log", missing);
    };
    const auto before = sizeInWorkingFolder();
    OSL_LOG("A", "kept");
    OslLogger::FlushLogs("game.log");
    EXPECT_EQ(sizeInWorkingFolder(), before) << "nothing lands in the working folder";
    EXPECT_EQ(OslLogger::BufferedLines().size(), 1u);
    EXPECT_TRUE(sink_->ContainsFrom(OslLogger::kLogSource, "no persistent-data folder"));
}

TEST_F(OslLoggerTest, AFormatThatDoesNotFitFallsBackToTheDefault) {
    LoggerParameters& parameters = AddParameters({});
    // A placeholder with index 5 asks for an argument the logger does not supply. The message must
    // still come out, in the default layout.
    parameters._logFormat = "{5} broken";
    OSL_LOG("Net", "m");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find(": [Net]m"), std::string::npos);
}

} // namespace
} // namespace Ostrel::Common
