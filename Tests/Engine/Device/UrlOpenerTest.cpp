/*
 * Checks which links may be opened and how they reach the program that opens them.
 * RecordingUrlOpener applies the link check and keeps the accepted links in a list, so the rules
 * are tested without starting anything. SystemUrlOpener applies the check too and then starts a
 * program, here a small script that writes down its arguments. The result tells apart a refused
 * link, a recorded one, an opened one and a program that failed to start.
 */
#include "Engine/Device/UrlOpener.h"

#include "Engine/Core/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>

namespace engine {
namespace {

TEST(UrlOpener, OnlyWebLinksWithAHostAreOpened) {
    struct Case {
        const char* url;
        bool opened;
    };
    // The accepted cases show that the scheme is matched without regard to case and that a port is
    // allowed. The refused ones cover other schemes, an empty host, and a blank or line break
    // inside the link.
    const Case cases[] = {
        {"https://example.com/shop?item=1#top", true},
        {"HTTP://Example.com", true},
        {"https://example.com:8443", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"mailto:someone@example.com", false},
        {"market://details?id=com.example", false}, // only through the store page
        {"https://", false},
        {"https:///path", false},
        {"http://exa mple.com", false},
        {"https://example.com/\nline", false},
        {"ftp://example.com", false},
        {"", false},
    };
    Log log;
    auto records = std::make_shared<RecordingLogSink>();
    log.AddSink(records);
    RecordingUrlOpener opener(log);
    std::size_t openedCount = 0;
    for (const Case& c : cases) {
        const UrlOpenResult result = opener.Open(c.url);
        EXPECT_EQ(result, c.opened ? UrlOpenResult::Recorded : UrlOpenResult::Refused) << c.url;
        openedCount += c.opened ? 1 : 0;
    }
    // Refused links must leave no trace in the list, so its size equals the number of accepted
    // cases.
    EXPECT_EQ(opener.opened().size(), openedCount);
    EXPECT_TRUE(
        records->Contains("not opening \"javascript:alert(1)\": only http and https links are opened"));
}

TEST(UrlOpener, TheStorePageEncodesTheApplicationId) {
    Log log;
    RecordingUrlOpener opener(log);
    EXPECT_EQ(opener.OpenStorePage("com.example.game"), UrlOpenResult::Recorded);
    // Characters with a meaning in a query are percent-encoded, so the id stays one value: &
    // becomes %26 and a blank becomes %20.
    EXPECT_EQ(opener.OpenStorePage("a&b=c d/?#%"), UrlOpenResult::Recorded);
    EXPECT_EQ(opener.OpenStorePage(""), UrlOpenResult::Refused);
    ASSERT_EQ(opener.opened().size(), 2U);
    EXPECT_EQ(opener.opened()[0], "market://details?id=com.example.game");
    EXPECT_EQ(opener.opened()[1], "market://details?id=a%26b%3Dc%20d%2F%3F%23%25");
}

// A stand-in opener program that writes the arguments it was given, one a line.
class RecordingProgram {
public:
    RecordingProgram() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ostrel-url-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so the pattern must be a writable string
        // and holds the real folder name afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        folder_ = pattern;
        program_ = folder_ / "opener";
        // The script writes beside itself, to its own path plus ".args". Quoting "$@" keeps each
        // argument whole, so a link split in two would show up as two lines.
        std::ofstream(program_)
            << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n";
        // The script needs the execute permission before it can be started as a program.
        std::filesystem::permissions(program_, std::filesystem::perms::owner_all);
    }
    ~RecordingProgram() { std::filesystem::remove_all(folder_); }

    const std::filesystem::path& program() const { return program_; }
    const std::filesystem::path& folder() const { return folder_; }
    // What the program wrote, once it has run.
    std::string Arguments() const {
        const auto file = program_.string() + ".args";
        // Polls for the file for up to 200 rounds of 10 ms, about two seconds. If it never
        // appears, the result is an empty string.
        for (int i = 0; i < 200 && !std::filesystem::exists(file); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::filesystem::path folder_;
    std::filesystem::path program_;
};

TEST(SystemUrlOpener, ShellCharactersReachTheOpenerAsOneArgument) {
    RecordingProgram program;
    Log log;
    SystemUrlOpener opener(log, program.program().string());
    // This file would appear only if a shell ran the touch command held in the link.
    const std::string marker = (program.folder() / "ran").string();
    const std::string url = "https://example.com/?q=$(touch " + marker + ");`touch " + marker + "`&a|b'c\"d";
    // Blanks are not part of a link; these have none, so they pass the check.
    const std::string compact = "https://example.com/?q=$(touch${IFS}" + marker + ");`id`&a|b'c\"d";
    EXPECT_EQ(opener.Open(url), UrlOpenResult::Refused);
    ASSERT_EQ(opener.Open(compact), UrlOpenResult::Opened);
    EXPECT_EQ(program.Arguments(), compact + "\n");
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(SystemUrlOpener, AMissingProgramIsAFailureNotASuccess) {
    Log log;
    auto records = std::make_shared<RecordingLogSink>();
    log.AddSink(records);
    SystemUrlOpener opener(log, "/nonexistent/opener-program");
    // The link itself is valid, so the result must be Failed and not Refused.
    EXPECT_EQ(opener.Open("https://example.com"), UrlOpenResult::Failed);
    EXPECT_TRUE(records->Contains("could not be started", LogLevel::Error));
}

} // namespace
} // namespace engine
