// A process killed at a random point while it saves in a loop must leave the
// save file at the last acknowledged state or at the one being written,
// never torn and never set aside.
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Storage/StorageFileSystem.h"
#include "Sources/Features/Saves/Data/DictionarySave.h"
#include "Sources/Features/Saves/Providers/FileStorageProvider.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Ostrel {
namespace {

// Each of these keys gets the same generation number, so a file that mixes two saves shows up as
// values that differ.
constexpr int kValueKeys = 40;
constexpr const char* kName = "2024-3-5-9-7-2";

// The text is determined by the generation alone, so the parent can rebuild what the child wrote.
// Generation 97 gives "97" with no padding, and 99 gives "xx99".
std::string TextFor(std::int32_t generation) {
    // Varying lengths move every later entry, so a mix of two files cannot pass as one.
    return std::string(static_cast<std::size_t>(generation % 97), 'x') + std::to_string(generation);
}

std::unique_ptr<FileStorageProvider> Provider(const std::filesystem::path& folder, engine::Random& random,
                                              engine::Log& log) {
    return std::make_unique<FileStorageProvider>(
        FileStorageProvider::Options{std::make_shared<engine::PosixStorageFileSystem>(), folder, {}, true},
        random, log);
}

// Runs in the forked child until it is killed. It must not return, or the child would carry on
// with the parent's test body and clean up its folder; _exit also skips the exit handlers
// inherited from the parent.
[[noreturn]] void SaveForever(const std::filesystem::path& folder, int reportFd) {
    try {
        engine::Random random(static_cast<std::uint64_t>(::getpid()));
        engine::Log log;
        auto provider = Provider(folder, random, log);
        const auto saves = provider->FetchSaves("DummyUserId");
        // Only the first round finds an empty folder and starts a new save. Later rounds continue
        // the save that the killed child left behind.
        auto save = saves.empty() ? std::make_shared<DictionarySave>("DummyUserId", kName) : saves.front();
        // Resumes one above the generation on disk, so a file at 57 makes the next child begin
        // with 58. The parent relies on this when it demands progress in each round.
        for (std::int32_t generation = save->GetInt("generation") + 1;; ++generation) {
            for (int i = 0; i < kValueKeys; ++i) {
                save->SetInt("value." + std::to_string(i), generation);
            }
            save->SetString("text", TextFor(generation));
            save->SetInt("generation", generation);
            provider->Save(save);
            // Reported only after Save has returned, so a number in the pipe means that this
            // generation was fully saved. Exit status 4 stands for a failed report, and 2 for an
            // exception.
            if (::write(reportFd, &generation, sizeof generation) != sizeof generation) {
                ::_exit(4);
            }
        }
    } catch (...) {
        ::_exit(2);
    }
}

// Drains the pipe and returns the last number, or the one passed in when no more follow: with 58
// passed in and 59 and 60 in the pipe, the result is 60. The loop ends at end of file, which needs
// every write end to be closed.
std::int32_t LastReported(int readFd, std::int32_t previous) {
    std::int32_t generation = 0;
    while (::read(readFd, &generation, sizeof generation) == sizeof generation) {
        previous = generation;
    }
    return previous;
}

TEST(SaveFileCrash, KilledWhileSavingLeavesTheOldOrTheNewFile) {
    engine::test::TemporaryFolder folder;
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfterMicroseconds(0, 5000);
    // Printed with a failure, so that the same delays can be drawn again.
    SCOPED_TRACE("seed " + std::to_string(seed));

    std::int32_t onDisk = 0;
    for (int round = 0; round < 200; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        // Forked after the pipe is made, so that both processes hold its ends. Each then closes
        // the end it does not use.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            SaveForever(folder.path(), pipeFds[1]);
        }
        ::close(pipeFds[1]);
        std::int32_t firstSaved = 0;
        // Waits for the first acknowledged save, so that the kill never comes before a file
        // exists. If the child dies earlier, the read meets end of file and the assertion fails
        // instead of hanging.
        ASSERT_EQ(::read(pipeFds[0], &firstSaved, sizeof firstSaved), static_cast<ssize_t>(sizeof firstSaved))
            << "round " << round << ": the child never saved";
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child that ended through _exit failed by itself and was not killed, so the round would
        // prove nothing.
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself with status " << WEXITSTATUS(status);
        // Read after waitpid, when the child can send no more, so the last number is final.
        const std::int32_t acknowledged = LastReported(pipeFds[0], firstSaved);
        ::close(pipeFds[0]);

        engine::Random ids(1);
        engine::Log log;
        auto records = std::make_shared<engine::RecordingLogSink>();
        // Attached before the fetch, since the sink is how the test learns of errors logged while
        // the file is read.
        log.AddSink(records);
        const auto saves = Provider(folder.path(), ids, log)->FetchSaves("DummyUserId");
        ASSERT_EQ(records->Count(engine::LogLevel::Error), 0U)
            << "round " << round << ": a torn file was found";
        ASSERT_EQ(saves.size(), 1U) << "round " << round;
        const std::int32_t generation = saves[0]->GetInt("generation");
        // The kill may fall after a save has reached the disk but before its report. With 60
        // acknowledged, the file may hold 60 or 61; 59 would be a lost save, and 62 cannot be,
        // because 61 is reported before 62 is begun.
        ASSERT_TRUE(generation == acknowledged || generation == acknowledged + 1)
            << "round " << round << ": file at " << generation << ", last save acknowledged " << acknowledged;
        for (int i = 0; i < kValueKeys; ++i) {
            // The default of -1 matches no generation, so a missing key fails as well.
            ASSERT_EQ(saves[0]->GetInt("value." + std::to_string(i), -1), generation) << "round " << round;
        }
        ASSERT_EQ(saves[0]->GetString("text"), TextFor(generation)) << "round " << round;
        ASSERT_GT(generation, onDisk) << "round " << round << ": the child made no progress";
        onDisk = generation;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path() / FileStorageProvider::kUnreadableFolder));
}

} // namespace
} // namespace Ostrel
