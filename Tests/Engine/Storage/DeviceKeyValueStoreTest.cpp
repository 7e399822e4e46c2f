/*
 * Exercises the key-value store through its whole life: values in memory, flushes to disk,
 * reopening, recovery from damaged files and the lock on its folder. Values reach the disk only
 * through Flush, which writes a temporary file, keeps the previous store file as the backup and
 * then renames the new one into place. Opening reads the store file first, then the backup, and
 * moves what it can't read to a numbered name. One folder admits one store at a time, so tests
 * that reopen it close the earlier store first, mostly by ending a block.
 */
#include "Engine/Storage/DeviceKeyValueStore.h"

#include "Engine/Core/Log.h"
#include "Engine/Storage/MemoryStorageFileSystem.h"
#include "Engine/Storage/StorageErrors.h"
#include "Engine/Storage/StorageFileSystem.h"
#include "Tests/Engine/Storage/FaultyFileSystem.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

using test::FaultyFileSystem;
using Operation = FaultyFileSystem::Operation;

// Reads without text translation, so results can be compared byte for byte. A file that can't be
// opened gives an empty string.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// before the next line of a test opens it.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Gives each test a fresh folder and a log whose records can be searched. Stores made in a test
// body are destroyed before these members, so the raw log pointer they were given stays valid for
// as long as they live.
class DeviceKeyValueStoreTest : public ::testing::Test {
protected:
    // records_ is declared below but already built here, because members are initialized before
    // the constructor body runs.
    DeviceKeyValueStoreTest() { log_.AddSink(records_); }

    // Opens a store on the fixture's folder, so a second call sees the files the first one left. A
    // log set by the caller is kept; a null one is replaced so that messages land in records_.
    std::unique_ptr<DeviceKeyValueStore> Open(DeviceKeyValueStoreOptions options = {}) {
        if (options.log == nullptr) {
            options.log = &log_;
        }
        return std::make_unique<DeviceKeyValueStore>(folder_.path(), std::move(options));
    }
    std::filesystem::path StoreFile() const { return folder_.path() / DeviceKeyValueStore::kFileName; }
    std::filesystem::path BackupFile() const { return folder_.path() / DeviceKeyValueStore::kBackupFileName; }

    test::TemporaryFolder folder_;
    Log log_;
    std::shared_ptr<RecordingLogSink> records_ = std::make_shared<RecordingLogSink>();
};

TEST_F(DeviceKeyValueStoreTest, FreshFolderStartsEmpty) {
    const auto store = Open();
    EXPECT_EQ(store->LoadReport().source, StoreLoadSource::Fresh);
    EXPECT_EQ(store->KeyCount(), 0U);
    EXPECT_FALSE(store->IsDirty());
}

TEST_F(DeviceKeyValueStoreTest, TypedValuesAndDefaults) {
    const auto store = Open();
    store->SetInt("i", -5);
    store->SetFloat("f", 0.25F);
    store->SetString("s", "text");

    EXPECT_EQ(store->GetInt("i"), -5);
    EXPECT_EQ(store->GetFloat("f"), 0.25F);
    EXPECT_EQ(store->GetString("s"), "text");
    EXPECT_EQ(store->GetInt("missing", 9), 9);
    EXPECT_EQ(store->GetString("missing"), "");
    // A key read as a type other than the stored one gives the default.
    EXPECT_EQ(store->GetInt("s", 3), 3);
    EXPECT_EQ(store->GetFloat("i", 1.5F), 1.5F);
    EXPECT_EQ(store->GetString("f", "d"), "d");
}

TEST_F(DeviceKeyValueStoreTest, SetReplacesAValueOfAnotherType) {
    const auto store = Open();
    store->SetInt("k", 1);
    store->SetString("k", "now text");
    // The integer is gone rather than hidden: reading it gives the default -1, and the key is
    // counted once.
    EXPECT_EQ(store->GetInt("k", -1), -1);
    EXPECT_EQ(store->GetString("k"), "now text");
    EXPECT_EQ(store->KeyCount(), 1U);
}

TEST_F(DeviceKeyValueStoreTest, HasDeleteAndDeleteAll) {
    const auto store = Open();
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    EXPECT_TRUE(store->HasKey("a"));
    store->DeleteKey("a");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_TRUE(store->HasKey("b"));
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->KeyCount(), 0U);
}

TEST_F(DeviceKeyValueStoreTest, ValuesSurviveReopenOnlyAfterAFlush) {
    {
        const auto store = Open();
        store->SetInt("flushed", 1);
        ASSERT_TRUE(store->Flush());
        // Left unflushed on purpose: closing the store at the end of this block must not write it.
        store->SetInt("pending", 2);
    }
    const auto store = Open();
    EXPECT_EQ(store->LoadReport().source, StoreLoadSource::Primary);
    EXPECT_EQ(store->GetInt("flushed"), 1);
    EXPECT_FALSE(store->HasKey("pending"));
}

TEST_F(DeviceKeyValueStoreTest, DeleteAllReachesTheDiskOnlyWithTheNextFlush) {
    {
        const auto store = Open();
        store->SetString("osl.abTestGroup", "B");
        ASSERT_TRUE(store->Flush());
        store->DeleteAll();
        // Clearing counts as a change even though no value is left to write; without the dirty
        // state the deletion could be lost.
        EXPECT_TRUE(store->IsDirty());
    }
    {
        const auto store = Open();
        // The first block ended without a flush after DeleteAll, so the value flushed before it is
        // still there.
        EXPECT_EQ(store->GetString("osl.abTestGroup"), "B");
        store->DeleteAll();
        ASSERT_TRUE(store->Flush());
    }
    // The unnamed store lives until the end of this statement, which is long enough for the check
    // and then frees the folder.
    EXPECT_FALSE(Open()->HasKey("osl.abTestGroup"));
}

TEST_F(DeviceKeyValueStoreTest, FlushKeepsThePreviousFileAsBackup) {
    const auto store = Open();
    store->SetInt("generation", 1);
    ASSERT_TRUE(store->Flush());
    const std::string first = ReadBytes(StoreFile());
    store->SetInt("generation", 2);
    ASSERT_TRUE(store->Flush());
    // The second flush must carry the bytes of generation 1 over unchanged, not write them anew,
    // and leave no temporary file behind.
    EXPECT_EQ(ReadBytes(BackupFile()), first);
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / DeviceKeyValueStore::kTemporaryFileName));
}

TEST_F(DeviceKeyValueStoreTest, FlushWithoutDiskSyncStillWritesTheFile) {
    {
        const auto store = Open({.syncToDisk = false, .fileSystem = {}});
        store->SetFloat("f", 2.5F);
        ASSERT_TRUE(store->Flush());
    }
    EXPECT_EQ(Open()->GetFloat("f"), 2.5F);
}

// A flush that fails at any of its steps reports the failure, keeps the file
// on disk at its old content and retries at the next flush.
struct FlushFault {
    const char* name;
    Operation operation;
    // Counts from 1 and starts at FailAt, so the calls made by earlier flushes don't matter.
    int occurrence;
    bool newContentInPlace; // the failing step came after the store file was replaced
};

void PrintTo(const FlushFault& fault, std::ostream* os) {
    *os << fault.name;
}

// Adds the fault parameter to the ordinary fixture, so the cases share its folder, log and Open.
class FailingFlushTest : public DeviceKeyValueStoreTest, public ::testing::WithParamInterface<FlushFault> {};

TEST_P(FailingFlushTest, KeepsTheOldFileAndRetries) {
    auto fs = std::make_shared<FaultyFileSystem>();
    {
        // Two good flushes come first so that both a store file and a backup exist. The third
        // flush then has an old backup to clear and a store file to link, and so reaches each step
        // listed in the cases.
        const auto store = Open({.syncToDisk = true, .fileSystem = fs});
        store->SetInt("value", 1);
        ASSERT_TRUE(store->Flush());
        store->SetInt("value", 2);
        ASSERT_TRUE(store->Flush());
        store->SetInt("value", 3);

        // Armed only after the setup flushes. For RenameStoreFile the occurrence is 2: within the
        // third flush the first rename moves the backup into place and the second replaces the
        // store file.
        fs->FailAt(GetParam().operation, GetParam().occurrence);
        const FlushResult failed = store->Flush();
        EXPECT_FALSE(failed);
        // The error must carry the injected text, which shows that the flush failed at the planned
        // step and not for another reason.
        EXPECT_NE(failed.error.find("injected failure"), std::string::npos) << failed.error;
        EXPECT_TRUE(records_->ContainsFrom("Storage", "failed"));
        // The value 3 still counts as unsaved, even in the SyncFolder case, where the new file is
        // already in place but not known to be durable.
        EXPECT_TRUE(store->IsDirty());
        fs->Heal();
    }
    {
        // What is on disk now is a whole store, at the old value unless the
        // failure came after the new file was in place (then not yet durable).
        const auto reopened = Open();
        // Opened with the default file system, so this reads what is really on disk. Leftovers of
        // the failed flush must not be taken for damaged files.
        EXPECT_TRUE(reopened->LoadReport().setAsideFiles.empty());
        EXPECT_EQ(reopened->LoadReport().source, StoreLoadSource::Primary);
        // The second flush left 2 on disk and the third tried to write 3. Only SyncFolder fails
        // after the final rename, so it alone expects 3.
        EXPECT_EQ(reopened->GetInt("value"), GetParam().newContentInPlace ? 3 : 2);
    }
    // Goes through the healed file system in the folder as the failure left it, so a stale
    // temporary or half-made backup must not block the new flush.
    const auto store = Open({.syncToDisk = true, .fileSystem = fs});
    store->SetInt("value", 4);
    ASSERT_TRUE(store->Flush());
    EXPECT_FALSE(store->IsDirty());
}

INSTANTIATE_TEST_SUITE_P(EachStep, FailingFlushTest,
                         ::testing::Values(FlushFault{"WriteTemporary", Operation::WriteFile, 1, false},
                                           FlushFault{"CheckStoreFile", Operation::Exists, 1, false},
                                           FlushFault{"ClearOldBackup", Operation::Remove, 1, false},
                                           FlushFault{"LinkBackup", Operation::HardLink, 1, false},
                                           FlushFault{"RenameBackup", Operation::Rename, 1, false},
                                           FlushFault{"RenameStoreFile", Operation::Rename, 2, false},
                                           FlushFault{"SyncFolder", Operation::SyncDirectory, 1, true}),
                         [](const ::testing::TestParamInfo<FlushFault>& fault) {
                             // GoogleTest needs unique names made of letters, digits and
                             // underscores, so these names can't hold spaces or dashes.
                             return std::string(fault.param.name);
                         });

TEST_F(DeviceKeyValueStoreTest, FailedFlushIsRetriedByTheSameStore) {
    auto fs = std::make_shared<FaultyFileSystem>();
    const auto store = Open({.syncToDisk = true, .fileSystem = fs});
    store->SetString("k", "v");
    // Without an occurrence each write from the first on fails, so both flushes below hit the
    // fault.
    fs->FailAt(Operation::WriteFile);
    EXPECT_FALSE(store->Flush());
    EXPECT_FALSE(store->Flush()); // still failing: still not reported as success
    fs->Heal();
    ASSERT_TRUE(store->Flush());
    EXPECT_FALSE(store->IsDirty());
    EXPECT_NE(ReadBytes(StoreFile()).find('k'), std::string::npos);
}

TEST_F(DeviceKeyValueStoreTest, CorruptFileIsSetAsideAndTheBackupUsed) {
    {
        const auto store = Open();
        store->SetInt("generation", 1);
        ASSERT_TRUE(store->Flush());
        store->SetInt("generation", 2);
        ASSERT_TRUE(store->Flush());
    }
    std::string torn = ReadBytes(StoreFile());
    // Cutting off the last three bytes imitates a write that stopped early; the start of the file
    // is still intact, so the loader has to notice the missing end.
    torn.resize(torn.size() - 3);
    WriteBytes(StoreFile(), torn);

    {
        const auto store = Open();
        EXPECT_EQ(store->LoadReport().source, StoreLoadSource::Backup);
        // The second flush made generation 1 the backup and wrote generation 2 to the file just
        // cut short, so recovery goes back one flush.
        EXPECT_EQ(store->GetInt("generation"), 1);
        ASSERT_EQ(store->LoadReport().setAsideFiles.size(), 1U);
        const auto& aside = store->LoadReport().setAsideFiles[0];
        EXPECT_EQ(aside.filename().string(), std::string(DeviceKeyValueStore::kFileName) + ".unreadable-1");
        // The damaged bytes are moved, not altered, so they can still be examined later.
        EXPECT_EQ(ReadBytes(aside), torn);
        EXPECT_TRUE(records_->Contains("moved aside", LogLevel::Error));
        EXPECT_TRUE(records_->Contains("using the backup", LogLevel::Warning));
        // The values came from the backup and the store file was moved away, so the store must
        // count as unsaved although no setter was called.
        EXPECT_TRUE(store->IsDirty());
        ASSERT_TRUE(store->Flush()); // restores the store file from the backup's values
    }
    EXPECT_EQ(Open()->LoadReport().source, StoreLoadSource::Primary);
}

TEST_F(DeviceKeyValueStoreTest, WhenNothingIsReadableTheStoreStartsEmptyAndKeepsTheFiles) {
    WriteBytes(StoreFile(), "garbage one");
    WriteBytes(BackupFile(), "garbage two");
    // Takes the first aside name in advance. The damaged store file has to go to number 2, while
    // the backup is numbered on its own and still gets 1.
    WriteBytes(folder_.path() / (std::string(DeviceKeyValueStore::kFileName) + ".unreadable-1"), "older");
    {
        const auto store = Open();
        EXPECT_EQ(store->LoadReport().source, StoreLoadSource::Defaults);
        EXPECT_EQ(store->KeyCount(), 0U);
        EXPECT_TRUE(records_->Contains("starting with default values", LogLevel::Error));
        ASSERT_EQ(store->LoadReport().setAsideFiles.size(), 2U);
        // Starting from defaults must leave a store that can be written and that doesn't touch the
        // files set aside.
        store->SetInt("new", 1);
        ASSERT_TRUE(store->Flush());
    }
    EXPECT_EQ(ReadBytes(folder_.path() / (std::string(DeviceKeyValueStore::kFileName) + ".unreadable-1")),
              "older");
    EXPECT_EQ(ReadBytes(folder_.path() / (std::string(DeviceKeyValueStore::kFileName) + ".unreadable-2")),
              "garbage one");
    EXPECT_EQ(
        ReadBytes(folder_.path() / (std::string(DeviceKeyValueStore::kBackupFileName) + ".unreadable-1")),
        "garbage two");
    EXPECT_EQ(Open()->GetInt("new"), 1);
}

TEST_F(DeviceKeyValueStoreTest, FileThatCannotBeReadIsSetAside) {
    {
        const auto store = Open();
        store->SetInt("k", 1);
        ASSERT_TRUE(store->Flush());
        store->SetInt("k", 2);
        ASSERT_TRUE(store->Flush());
    }
    auto fs = std::make_shared<FaultyFileSystem>();
    // Only reading is broken; renaming still works, so both files can be moved out of the way and
    // opening succeeds.
    fs->FailAt(Operation::ReadFile); // every read fails, the backup's too
    const auto store = Open({.syncToDisk = true, .fileSystem = fs});
    EXPECT_EQ(store->LoadReport().source, StoreLoadSource::Defaults);
    EXPECT_EQ(store->LoadReport().setAsideFiles.size(), 2U);
    EXPECT_FALSE(std::filesystem::exists(StoreFile()));
    EXPECT_FALSE(std::filesystem::exists(BackupFile()));
}

// A store file grown to 100 MB (sparse here, so it takes no disk) is refused
// by its size and set aside unread; the backup's values are used.
TEST_F(DeviceKeyValueStoreTest, AHugeStoreFileIsSetAsideUnreadAndTheBackupUsed) {
    {
        const auto store = Open();
        store->SetInt("generation", 1);
        ASSERT_TRUE(store->Flush());
        store->SetInt("generation", 2);
        ASSERT_TRUE(store->Flush());
    }
    // Growing the file gives 104857600 bytes, above the 67108864 named in the log message checked
    // below.
    std::filesystem::resize_file(StoreFile(), 100ULL * 1024 * 1024);
    const auto store = Open();
    EXPECT_EQ(store->LoadReport().source, StoreLoadSource::Backup);
    EXPECT_EQ(store->GetInt("generation"), 1);
    ASSERT_EQ(store->LoadReport().setAsideFiles.size(), 1U);
    // The full size shows that the file was moved as it was, not cut down or copied in part.
    EXPECT_EQ(std::filesystem::file_size(store->LoadReport().setAsideFiles[0]), 100ULL * 1024 * 1024);
    EXPECT_TRUE(records_->Contains("more than the 67108864 a file may have", LogLevel::Error));
}

TEST_F(DeviceKeyValueStoreTest, UnreadableFileThatCannotBeMovedRefusesToOpen) {
    WriteBytes(StoreFile(), "garbage");
    auto fs = std::make_shared<FaultyFileSystem>();
    fs->FailAt(Operation::Rename);
    // With the damaged file stuck in place, a later flush could overwrite it, so the constructor
    // throws instead of starting from defaults.
    EXPECT_THROW(Open({.syncToDisk = true, .fileSystem = fs}), StorageError);
    EXPECT_EQ(ReadBytes(StoreFile()), "garbage");
}

TEST_F(DeviceKeyValueStoreTest, SecondStoreOnTheSameFolderIsRefused) {
    const auto first = Open();
    // A plain try block is used because the message is checked too: it has to say that the folder
    // is in use and name the owning process, which here is this one.
    try {
        Open();
        FAIL() << "a second store opened the same folder";
    } catch (const StorageInUseError& refused) {
        EXPECT_NE(std::string(refused.what()).find("already in use"), std::string::npos) << refused.what();
        EXPECT_NE(std::string(refused.what()).find(std::to_string(::getpid())), std::string::npos)
            << refused.what();
    }
}

TEST_F(DeviceKeyValueStoreTest, FolderIsFreeAgainOnceTheStoreIsClosed) {
    // reset destroys the store at once, and that must release the folder before the next Open.
    Open().reset();
    EXPECT_NO_THROW(Open());
}

TEST_F(DeviceKeyValueStoreTest, SecondProcessOnTheSameFolderIsRefused) {
    const auto first = Open();
    first->SetInt("owner", 1);
    ASSERT_TRUE(first->Flush());

    // The parent's store stays open across the fork, so the child competes with a live owner in
    // another process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The exit code carries the child's result: 0 means refused as expected, 2 opened, 3 some
        // other exception. The child leaves through _exit, so it doesn't run the fixture's
        // destructors or the rest of the test program on the parent's folder.
        int code = 1;
        try {
            DeviceKeyValueStore second(folder_.path());
            code = 2;
        } catch (const StorageInUseError&) {
            code = 0;
        } catch (...) {
            code = 3;
        }
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit code has a meaning only if the child ended by itself, so this is checked before it
    // is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The refused attempt must leave the owner's flushed file in place.
    EXPECT_NE(ReadBytes(StoreFile()).find("owner"), std::string::npos);
}

TEST(DeviceKeyValueStoreInMemory, KeepsFlushedValuesInTheBackendAndTouchesNoDisk) {
    auto memory = std::make_shared<MemoryStorageFileSystem>();
    // Both stores get the same backend through these options, so it plays the part of the disk
    // between them. Locking is off because the folder named below doesn't exist.
    const DeviceKeyValueStoreOptions options{.fileSystem = memory, .lockFolder = false};
    {
        DeviceKeyValueStore store("/nonexistent/ostrel-memory", options);
        store.SetString("k", "v");
        ASSERT_TRUE(store.Flush());
        // A second flush also takes the path that replaces an existing file and keeps a backup,
        // here wholly in memory.
        store.SetString("k", "w");
        ASSERT_TRUE(store.Flush());
    }
    DeviceKeyValueStore reopened("/nonexistent/ostrel-memory", options);
    EXPECT_EQ(reopened.GetString("k"), "w");
    EXPECT_FALSE(std::filesystem::exists("/nonexistent/ostrel-memory"));
}

} // namespace
} // namespace engine
