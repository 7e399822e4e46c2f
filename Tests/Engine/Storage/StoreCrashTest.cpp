// A process killed at a random point while it flushes in a loop must leave
// the store at the last acknowledged state or at the one being written,
// never torn and never needing the backup.
#include "Engine/Storage/DeviceKeyValueStore.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace engine {
namespace {

constexpr int kValueKeys = 40;

std::string TextFor(std::int32_t generation) {
    // Varying lengths move every later entry, so a mix of two files cannot pass as one.
    return std::string(static_cast<std::size_t>(generation % 97), 'x') + std::to_string(generation);
}

void WriteGeneration(DeviceKeyValueStore& store, std::int32_t generation) {
    for (int i = 0; i < kValueKeys; ++i) {
        store.SetInt("value." + std::to_string(i), generation);
    }
    store.SetString("text", TextFor(generation));
    store.SetInt("generation", generation);
}

// Runs in the child: flushes generation after generation and reports each
// one that has been flushed through the pipe, until it is killed.
[[noreturn]] void FlushForever(const std::filesystem::path& folder, int reportFd) {
    try {
        DeviceKeyValueStore store(folder);
        for (std::int32_t generation = store.GetInt("generation") + 1;; ++generation) {
            WriteGeneration(store, generation);
            if (!store.Flush()) {
                ::_exit(3);
            }
            if (::write(reportFd, &generation, sizeof generation) != sizeof generation) {
                ::_exit(4);
            }
        }
    } catch (...) {
        ::_exit(2);
    }
}

// The last generation the child reported, or `previous` when it reported none.
std::int32_t LastReported(int readFd, std::int32_t previous) {
    std::int32_t generation = 0;
    while (::read(readFd, &generation, sizeof generation) == sizeof generation) {
        previous = generation;
    }
    return previous;
}

TEST(StoreCrash, KilledWhileFlushingLeavesTheOldOrTheNewState) {
    test::TemporaryFolder folder;
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfterMicroseconds(0, 5000);
    SCOPED_TRACE("seed " + std::to_string(seed));

    std::int32_t onDisk = 0;
    for (int round = 0; round < 200; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            FlushForever(folder.path(), pipeFds[1]);
        }
        ::close(pipeFds[1]);
        // Once the child has flushed at least once, kill it at a random point
        // of its flush loop.
        std::int32_t firstFlushed = 0;
        ASSERT_EQ(::read(pipeFds[0], &firstFlushed, sizeof firstFlushed),
                  static_cast<ssize_t>(sizeof firstFlushed))
            << "round " << round << ": the child never flushed";
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself with status " << WEXITSTATUS(status);
        const std::int32_t acknowledged = LastReported(pipeFds[0], firstFlushed);
        ::close(pipeFds[0]);

        DeviceKeyValueStore store(folder.path());
        ASSERT_TRUE(store.LoadReport().setAsideFiles.empty())
            << "round " << round << ": a torn file was found";
        const std::int32_t generation = store.GetInt("generation");
        ASSERT_TRUE(generation == acknowledged || generation == acknowledged + 1)
            << "round " << round << ": store at " << generation << ", last flush acknowledged "
            << acknowledged;
        ASSERT_EQ(store.LoadReport().source, StoreLoadSource::Primary) << "round " << round;
        for (int i = 0; i < kValueKeys; ++i) {
            ASSERT_EQ(store.GetInt("value." + std::to_string(i), -1), generation) << "round " << round;
        }
        ASSERT_EQ(store.GetString("text"), TextFor(generation)) << "round " << round;
        ASSERT_GT(generation, onDisk) << "round " << round << ": the child made no progress";
        onDisk = generation;
    }
}

} // namespace
} // namespace engine
