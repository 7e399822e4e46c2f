/*
 * Covers the file operations beneath the stores: listing a folder, replacing a file through a
 * temporary, and moving an unreadable file aside. Most tests use a temporary folder on the real
 * disk, one uses the memory backend, and the failure tests inject faults through FaultyFileSystem.
 * The common rule is that a failed step leaves the old file whole, or the new one if the rename
 * had already happened.
 */
#include "Engine/Storage/DurableFile.h"

#include "Engine/Storage/MemoryStorageFileSystem.h"
#include "Engine/Storage/StorageErrors.h"
#include "Tests/Engine/Storage/FaultyFileSystem.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

using test::FaultyFileSystem;
using Operation = FaultyFileSystem::Operation;

// Creates the file or replaces its content; the stream closes at the end of the statement, so the
// bytes can be read right after.
void Touch(const std::filesystem::path& file, const std::string& bytes = "x") {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Reduces paths to file names but keeps their order, so a comparison checks the sorting as well.
std::vector<std::string> Names(const std::vector<std::filesystem::path>& files) {
    std::vector<std::string> names;
    names.reserve(files.size());
    for (const auto& file : files) {
        names.push_back(file.filename().string());
    }
    return names;
}

TEST(ListFiles, RealFolderListsItsOwnRegularFilesInNameOrder) {
    test::TemporaryFolder folder;
    Touch(folder.path() / "save_b.dat");
    Touch(folder.path() / "save_a.dat");
    Touch(folder.path() / "Z.txt");
    // Neither the subfolder nor the file inside it may be listed.
    std::filesystem::create_directory(folder.path() / "Pending");
    Touch(folder.path() / "Pending" / "save_c.dat");
    // A link could lead out of the folder; it is not a file of the folder.
    ASSERT_EQ(::symlink("/etc/hostname", (folder.path() / "save_link.dat").c_str()), 0);

    PosixStorageFileSystem fileSystem;
    const auto files = fileSystem.ListFiles(folder.path());
    // The order is by character code, so the capital Z comes before the small s.
    EXPECT_EQ(Names(files), (std::vector<std::string>{"Z.txt", "save_a.dat", "save_b.dat"}));
    EXPECT_EQ(files.front().parent_path(), folder.path());
}

TEST(ListFiles, MissingFolderListsNothingAndAnUnreadableOneThrows) {
    test::TemporaryFolder folder;
    PosixStorageFileSystem fileSystem;
    EXPECT_TRUE(fileSystem.ListFiles(folder.path() / "absent").empty());

    // A missing folder counts as empty, but a path that exists and isn't a folder is an error, so
    // a real problem isn't mistaken for having no files.
    Touch(folder.path() / "plain");
    EXPECT_THROW(fileSystem.ListFiles(folder.path() / "plain"), StorageIoError);
}

TEST(ListFiles, MemoryBackendListsOnlyTheFolderItself) {
    MemoryStorageFileSystem fileSystem;
    fileSystem.WriteFile("data/save_b.dat", "1", false);
    fileSystem.WriteFile("data/save_a.dat", "2", false);
    // The memory backend needs no folder created first. This path shares the prefix "data/" but
    // lies one level deeper, so it must be left out.
    fileSystem.WriteFile("data/Pending/save_c.dat", "3", false);
    fileSystem.WriteFile("other/save_d.dat", "4", false);
    EXPECT_EQ(Names(fileSystem.ListFiles("data")), (std::vector<std::string>{"save_a.dat", "save_b.dat"}));
    EXPECT_TRUE(fileSystem.ListFiles("absent").empty());
}

TEST(WriteFileDurably, ReplacesTheContentThroughATemporaryInASubfolder) {
    test::TemporaryFolder folder;
    PosixStorageFileSystem fileSystem;
    const auto target = folder.path() / "save.dat";
    Touch(target, "old");
    fileSystem.CreateDirectories(folder.path() / "Pending");
    const auto temporary = folder.path() / "Pending" / "save.dat";
    // Set only inside the hook, so it also proves that the hook ran.
    bool sawCompleteTemporary = false;
    WriteFileDurably(fileSystem, target, "new content",
                     {.temporaryFile = temporary, .beforeReplace = [&] {
                          // At this moment the temporary is complete and the target untouched; the
                          // rename that swaps them comes after the hook returns.
                          sawCompleteTemporary = fileSystem.ReadFile(temporary) == "new content" &&
                                                 fileSystem.ReadFile(target) == "old";
                      }});
    EXPECT_TRUE(sawCompleteTemporary);
    EXPECT_EQ(fileSystem.ReadFile(target), "new content");
    EXPECT_FALSE(fileSystem.Exists(temporary));
}

TEST(WriteFileDurably, AFailureAtAnyStepKeepsTheOldContentAndLeavesNoTemporary) {
    // Each pass gets its own folder and file system, so no fault or file carries over. In the
    // WriteFile pass the fault writes half of "new", 3 / 2 = 1 byte, and that stub must be removed
    // too.
    for (const Operation failing : {Operation::WriteFile, Operation::Rename, Operation::SyncDirectory}) {
        SCOPED_TRACE(static_cast<int>(failing));
        test::TemporaryFolder folder;
        FaultyFileSystem fileSystem;
        const auto target = folder.path() / "save.dat";
        Touch(target, "old");
        fileSystem.FailAt(failing);
        EXPECT_THROW(WriteFileDurably(fileSystem, target, "new"), StorageIoError);
        fileSystem.Heal();
        if (failing == Operation::SyncDirectory) {
            // The rename happened: the new content is whole, only its durability is unknown.
            EXPECT_EQ(fileSystem.ReadFile(target), "new");
        } else {
            EXPECT_EQ(fileSystem.ReadFile(target), "old");
        }
        // No temporary path was given, so the default is checked: the target's name with ".tmp"
        // added.
        EXPECT_FALSE(fileSystem.Exists(folder.path() / "save.dat.tmp"));
    }
}

TEST(SetAsideFile, MovesIntoTheFolderUnderTheFirstFreeName) {
    test::TemporaryFolder folder;
    PosixStorageFileSystem fileSystem;
    const auto unreadable = folder.path() / "Unreadable";
    Touch(folder.path() / "save.dat", "first");
    // The Unreadable folder isn't there yet, so the call has to create it as well as move the
    // file.
    EXPECT_EQ(SetAsideFile(fileSystem, folder.path() / "save.dat", unreadable, true),
              unreadable / "save.dat.unreadable-1");
    Touch(folder.path() / "save.dat", "second");
    // Number 1 is taken by the first file, so the second gets 2 and the earlier one isn't
    // overwritten.
    EXPECT_EQ(SetAsideFile(fileSystem, folder.path() / "save.dat", unreadable, true),
              unreadable / "save.dat.unreadable-2");
    EXPECT_FALSE(fileSystem.Exists(folder.path() / "save.dat"));
    EXPECT_EQ(fileSystem.ReadFile(unreadable / "save.dat.unreadable-1"), "first");
    EXPECT_EQ(fileSystem.ReadFile(unreadable / "save.dat.unreadable-2"), "second");
}

TEST(SetAsideFile, AFailedMoveThrowsAndLeavesTheFile) {
    test::TemporaryFolder folder;
    FaultyFileSystem fileSystem;
    Touch(folder.path() / "save.dat", "kept");
    fileSystem.FailAt(Operation::Rename);
    // The move itself fails, and the caller learns of it by the exception while the file stays
    // under its old name.
    EXPECT_THROW(SetAsideFile(fileSystem, folder.path() / "save.dat", folder.path() / "Unreadable", false),
                 StorageIoError);
    fileSystem.Heal();
    EXPECT_EQ(fileSystem.ReadFile(folder.path() / "save.dat"), "kept");
}

} // namespace
} // namespace engine
