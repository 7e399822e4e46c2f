/*
 * Exercises the provider that keeps each save in its own file, using a real temporary folder and a
 * file system that can fail chosen operations. A fetch lists the folder, takes user, name and
 * backup number from the file names, and remembers the files it found; Save and Remove then rely
 * on that memory to decide whether a file is theirs to touch. Because the memory belongs to one
 * provider object, tests build a second one with Make to prove that something came from disk.
 * Files that do not parse are moved aside, and writes go through a temporary file, so a failure
 * leaves the earlier content in place.
 */
#include "Sources/Features/Saves/Providers/FileStorageProvider.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Storage/StorageErrors.h"
#include "Sources/Features/Saves/Data/DictionarySave.h"
#include "Sources/Features/Saves/Exceptions/SaveExceptions.h"
#include "Tests/Engine/Storage/FaultyFileSystem.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"
#include "Tests/Sources/Features/Saves/SaveFixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ostrel {
namespace {

using engine::test::FaultyFileSystem;
using Operation = FaultyFileSystem::Operation;
using test::ReadWholeFile;
using test::WriteWholeFile;

constexpr const char* kUser = "DummyUserId";

class FileStorageProviderTest : public ::testing::Test {
protected:
    // Attached before a provider exists, so whatever a provider logs from its construction on is
    // recorded.
    FileStorageProviderTest() { log_.AddSink(records_); }

    // The new provider knows no files until it fetches or saves. Providers made by one test share
    // the folder, the file system, the random source and the log.
    std::unique_ptr<FileStorageProvider> Make(std::optional<std::string> subfolder = {}) {
        return std::make_unique<FileStorageProvider>(
            FileStorageProvider::Options{fileSystem_, folder_.path(), std::move(subfolder), true}, random_,
            log_);
    }

    // Spells out the naming scheme independently of the provider: save "5" is expected in
    // save_DummyUserId_5.dat.
    std::filesystem::path FileFor(const std::string& name) const {
        return folder_.path() / ("save_" + std::string(kUser) + "_" + name + ".dat");
    }

    static std::shared_ptr<DictionarySave> Record(const std::string& name, int coins) {
        auto save = std::make_shared<DictionarySave>(kUser, name);
        save->SetInt("coins", coins);
        return save;
    }

    std::vector<std::string> Names(const std::vector<std::shared_ptr<ISave>>& saves) {
        std::vector<std::string> names;
        names.reserve(saves.size());
        for (const auto& save : saves) {
            names.push_back(save->Name());
        }
        return names;
    }

    engine::test::TemporaryFolder folder_;
    std::shared_ptr<FaultyFileSystem> fileSystem_ = std::make_shared<FaultyFileSystem>();
    // A fixed seed makes the change tags the same on each run.
    engine::Random random_{7};
    engine::Log log_;
    std::shared_ptr<engine::RecordingLogSink> records_ = std::make_shared<engine::RecordingLogSink>();
};

TEST_F(FileStorageProviderTest, ASaveIsWrittenUnderItsNameAndFoundAgain) {
    auto writer = Make();
    writer->Save(Record("2024-3-5-9-7-2", 12));
    ASSERT_TRUE(std::filesystem::exists(FileFor("2024-3-5-9-7-2")));

    auto reader = Make();
    const auto saves = reader->FetchSaves(kUser);
    ASSERT_EQ(Names(saves), std::vector<std::string>{"2024-3-5-9-7-2"});
    EXPECT_EQ(saves[0]->GetInt("coins"), 12);
    EXPECT_EQ(saves[0]->User(), kUser);
    EXPECT_EQ(saves[0]->DirtyCount(), 0);
    // The provider keeps the very object it returned, not a copy, so file and record stay linked
    // for later saves.
    EXPECT_EQ(reader->FileOf("2024-3-5-9-7-2")->Save, saves[0]);
}

// User and name are separated by underscores in the file name, so a user such as "a_b" could not
// be split off again. Slashes and dots could also lead out of the folder.
TEST_F(FileStorageProviderTest, NamesAFetchCouldNotFindAgainAreRefused) {
    struct Case {
        const char* user;
        const char* name;
        const char* rule;
    };
    const Case cases[] = {
        {kUser, "save0", "A save name holds"}, {kUser, "..", "A save name holds"},
        {kUser, "../1", "A save name holds"},  {kUser, "", "A save name holds"},
        {"..", "1", "A user id holds"},        {"a_b", "1", "A user id holds"},
        {"a/b", "1", "A user id holds"},       {"", "1", "A user id holds"},
    };
    auto provider = Make();
    for (const Case& c : cases) {
        // Adds the user and name to a failure message, since all cases share the same
        // expectations.
        SCOPED_TRACE(std::string(c.user) + " / " + c.name);
        try {
            provider->Save(std::make_shared<DictionarySave>(c.user, c.name));
            ADD_FAILURE() << "written";
        } catch (const SaveFailedException& error) {
            EXPECT_EQ(error.Name(), c.name);
            EXPECT_NE(error.Message().find(c.rule), std::string::npos) << error.Message();
        }
    }
    // Refusal comes before anything is written, so not even a folder for temporaries is left
    // behind.
    EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));
}

TEST_F(FileStorageProviderTest, ABackupIsReadOnlyWhenItsSaveHasNoMainFile) {
    // Backups are compared by number: 34 is newer than 9, although as text "9" would sort after
    // "34".
    WriteWholeFile(folder_.path() / "save_DummyUserId_12_b34.dat", R"({"__ints":{"coins":1}})");
    WriteWholeFile(folder_.path() / "save_DummyUserId_12_b9.dat", R"({"__ints":{"coins":2}})");
    WriteWholeFile(folder_.path() / "save_DummyUserId_5_b1.dat", R"({"__ints":{"coins":3}})");
    // Save 5 has both a main file and a backup. The main file wins, so coins must read as 4 and
    // not 3.
    WriteWholeFile(FileFor("5"), R"({"__ints":{"coins":4}})");
    auto provider = Make();
    const auto saves = provider->FetchSaves(kUser);

    // One record per name: the newest backup of 12, the main file of 5.
    ASSERT_EQ(Names(saves), (std::vector<std::string>{"12", "5"}));
    EXPECT_EQ(saves[0]->GetInt("coins"), 1);
    EXPECT_EQ(saves[1]->GetInt("coins"), 4);
    EXPECT_TRUE(provider->FileOf("12")->IsBackup);
    EXPECT_EQ(provider->FileOf("12")->BackupTimestamp, "34");

    // A later save of 5 writes its main file; its backup keeps its older values.
    saves[1]->SetInt("coins", 40);
    provider->Save(saves[1]);
    EXPECT_NE(ReadWholeFile(FileFor("5")).find(R"("coins":40)"), std::string::npos);
    EXPECT_EQ(ReadWholeFile(folder_.path() / "save_DummyUserId_5_b1.dat"), R"({"__ints":{"coins":3}})");
}

TEST_F(FileStorageProviderTest, FilesOfOtherUsersAreListedButNotReturned) {
    WriteWholeFile(folder_.path() / "save_Other_1.dat", R"({})");
    WriteWholeFile(FileFor("2"), R"({})");
    WriteWholeFile(folder_.path() / "notes.txt", "x");
    auto provider = Make();
    EXPECT_EQ(Names(provider->FetchSaves(kUser)), std::vector<std::string>{"2"});
    // notes.txt does not follow the naming scheme and is left out, which leaves the two save
    // files.
    ASSERT_EQ(provider->FetchedFiles().size(), 2U);
    EXPECT_EQ(provider->FetchedFiles()[1]->UserId, "Other");
}

TEST_F(FileStorageProviderTest, EachSaveWritesTheFileWithANewChangeTag) {
    auto provider = Make();
    auto save = Record("1", 1);
    provider->Save(save);
    const std::string firstTag = save->ChangeTag();
    const std::string firstText = ReadWholeFile(FileFor("1"));
    save->SetInt("coins", 2);
    // With the count at zero the record claims to be unchanged, yet the provider must still write
    // it. Deciding whether a save is needed is left to the caller.
    save->ResetDirtyCount();
    provider->Save(save);
    EXPECT_EQ(firstTag.size(), 36U);
    EXPECT_NE(save->ChangeTag(), firstTag);
    EXPECT_EQ(save->DirtyCount(), 0); // a new tag is not a change
    EXPECT_NE(ReadWholeFile(FileFor("1")), firstText);
    EXPECT_NE(ReadWholeFile(FileFor("1")).find(save->ChangeTag()), std::string::npos);
}

TEST_F(FileStorageProviderTest, AnUnknownSaveDoesNotWriteOverAFileOfItsName) {
    WriteWholeFile(FileFor("1"), "someone else's");
    // No fetch has run, so the provider does not know the file that already has this name. It must
    // refuse, because overwriting could destroy a save it has not read.
    auto provider = Make();
    EXPECT_THROW(provider->Save(Record("1", 1)), SaveAlreadyExistsException);
    EXPECT_EQ(ReadWholeFile(FileFor("1")), "someone else's");
}

TEST_F(FileStorageProviderTest, AFileThatDoesNotReadIsSetAsideAndTheFetchGoesOn) {
    const std::string corrupt = ReadWholeFile(test::SaveFixture("Corrupt.dat"));
    WriteWholeFile(FileFor("1"), corrupt);
    // Valid JSON, but the number 1 is not accepted where a bool is expected, so the whole file
    // counts as unreadable.
    WriteWholeFile(FileFor("2"), R"({"__bools":{"done":1}})"); // a type error
    WriteWholeFile(FileFor("3"), R"({"__ints":{"coins":3}})");
    // The main file of 4 is unreadable and is moved aside first; the backup written next then
    // stands in for it.
    WriteWholeFile(FileFor("4"), "garbage");
    WriteWholeFile(folder_.path() / "save_DummyUserId_4_b8.dat", R"({"__ints":{"coins":8}})");
    auto provider = Make();
    const auto saves = provider->FetchSaves(kUser);

    ASSERT_EQ(Names(saves), (std::vector<std::string>{"3", "4"}));
    EXPECT_EQ(saves[1]->GetInt("coins"), 8); // the backup of the unreadable main file
    const auto unreadable = folder_.path() / FileStorageProvider::kUnreadableFolder;
    EXPECT_EQ(ReadWholeFile(unreadable / "save_DummyUserId_1.dat.unreadable-1"), corrupt);
    EXPECT_TRUE(std::filesystem::exists(unreadable / "save_DummyUserId_2.dat.unreadable-1"));
    EXPECT_TRUE(std::filesystem::exists(unreadable / "save_DummyUserId_4.dat.unreadable-1"));
    EXPECT_FALSE(std::filesystem::exists(FileFor("1")));
    // One error for each of the files 1, 2 and 4; reading the backup of 4 adds none.
    EXPECT_EQ(records_->Count(engine::LogLevel::Error), 3U);
    EXPECT_TRUE(records_->Contains("save_DummyUserId_2.dat' cannot be read (\"__bools\" entry \"done\""));
    // A file that was set aside must also leave the list of known files, or a later save of "1"
    // would be tied to a record that was not loaded.
    for (const auto& file : provider->FetchedFiles()) {
        EXPECT_NE(file->SaveName, "1");
    }
    // Its name is free again: a new save of it does not touch the set-aside file.
    provider->Save(Record("1", 100));
    EXPECT_EQ(ReadWholeFile(unreadable / "save_DummyUserId_1.dat.unreadable-1"), corrupt);
}

TEST_F(FileStorageProviderTest, AFolderThatCannotBeListedFailsTheFetch) {
    auto provider = Make();
    // Without a listing the provider cannot tell an empty folder from an unreachable one, so it
    // must throw instead of returning no saves.
    fileSystem_->FailAt(Operation::ListFiles);
    try {
        provider->FetchSaves(kUser);
        FAIL() << "fetched";
    } catch (const SavesFetchFailedException& error) {
        EXPECT_NE(error.Message().find("Exception thrown while fetching all saves from the device."),
                  std::string::npos);
        EXPECT_NE(error.Message().find("injected failure"), std::string::npos);
    }
}

// Skipping the file would make the save look absent while its file still occupied the name. The
// fetch therefore fails and the file keeps its content.
TEST_F(FileStorageProviderTest, AnUnreadableFileThatCannotBeSetAsideFailsTheFetch) {
    WriteWholeFile(FileFor("1"), "garbage");
    auto provider = Make();
    fileSystem_->FailAt(Operation::Rename);
    try {
        provider->FetchSaves(kUser);
        FAIL() << "fetched";
    } catch (const SavesFetchFailedException& error) {
        EXPECT_NE(error.Message().find("fetching a save file 'save_DummyUserId_1.dat'"), std::string::npos);
    }
    fileSystem_->Heal();
    EXPECT_EQ(ReadWholeFile(FileFor("1")), "garbage");
}

// A write has two steps, writing a temporary file and renaming it over the real one, and either
// can fail.
TEST_F(FileStorageProviderTest, AFailedWriteKeepsTheOldFileAndTheChangeTag) {
    auto provider = Make();
    auto save = Record("1", 1);
    provider->Save(save);
    const std::string tag = save->ChangeTag();
    const std::string text = ReadWholeFile(FileFor("1"));
    save->SetInt("coins", 2);
    // A failure of the first step leaves no new file, and one of the second leaves a complete
    // temporary. In both cases the pending folder must end up empty.
    for (const Operation failing : {Operation::WriteFile, Operation::Rename}) {
        fileSystem_->FailAt(failing);
        EXPECT_THROW(provider->Save(save), engine::StorageIoError);
        fileSystem_->Heal();
        // The tag must match the file on disk. Keeping the new tag after a failed write would
        // describe content that was not stored.
        EXPECT_EQ(save->ChangeTag(), tag);
        EXPECT_EQ(ReadWholeFile(FileFor("1")), text);
        EXPECT_TRUE(std::filesystem::is_empty(folder_.path() / FileStorageProvider::kPendingFolder));
    }
    // The change to 2 coins is still in the record, so saving again after the failures is enough
    // to store it.
    provider->Save(save);
    EXPECT_NE(ReadWholeFile(FileFor("1")).find(R"("coins":2)"), std::string::npos);
}

// This is the state after a crash between the write and the rename. The content may be incomplete,
// so a fetch must not pick it up, even though the file has a valid save name.
TEST_F(FileStorageProviderTest, ALeftoverTemporaryIsNotASave) {
    std::filesystem::create_directory(folder_.path() / FileStorageProvider::kPendingFolder);
    WriteWholeFile(folder_.path() / FileStorageProvider::kPendingFolder / "save_DummyUserId_1.dat",
                   R"({"__ints":{"a":1}})");
    auto provider = Make();
    EXPECT_TRUE(provider->FetchSaves(kUser).empty());
}

// Three situations in turn: a save the provider does not know, a known save whose file has
// vanished, and a known save with its file present.
TEST_F(FileStorageProviderTest, RemoveDeletesOnlyAKnownSavesFile) {
    auto provider = Make();
    auto unknown = Record("9", 0);
    try {
        provider->Remove(unknown);
        FAIL() << "removed";
    } catch (const SaveNotFoundException& error) {
        EXPECT_NE(error.Message().find("because save is not recognized."), std::string::npos);
    }
    auto save = Record("1", 1);
    provider->Save(save);
    // Deleted behind the provider's back, so its entry for "1" is now out of date.
    std::filesystem::remove(FileFor("1"));
    try {
        provider->Remove(save);
        FAIL() << "removed";
    } catch (const SaveNotFoundException& error) {
        EXPECT_NE(error.Message().find("because save file does not exist."), std::string::npos);
    }
    EXPECT_NE(provider->FileOf("1"), nullptr); // the entry stays
    // The entry that stayed marks "1" as known, so this writes the file afresh and the removal
    // after it can succeed.
    provider->Save(save);
    provider->Remove(save);
    EXPECT_FALSE(std::filesystem::exists(FileFor("1")));
    EXPECT_EQ(provider->FileOf("1"), nullptr);
}

TEST_F(FileStorageProviderTest, ASubfolderIsMadeAndHoldsTheFiles) {
    auto provider = Make(std::string("EditorCloud"));
    // The folder exists as soon as the provider is built, before the first save.
    EXPECT_TRUE(std::filesystem::is_directory(folder_.path() / "EditorCloud"));
    provider->Save(Record("1", 1));
    EXPECT_TRUE(std::filesystem::exists(folder_.path() / "EditorCloud" / "save_DummyUserId_1.dat"));
    EXPECT_FALSE(std::filesystem::exists(FileFor("1")));
    // A provider on the parent folder does not look into subfolders, so both can work side by side
    // without seeing each other's saves.
    EXPECT_EQ(Make()->FetchSaves(kUser).size(), 0U);
}

TEST_F(FileStorageProviderTest, AnEmojiAndANonAsciiLetterRoundTripThroughTheFile) {
    auto provider = Make();
    auto save = Record("1", 1);
    // The bytes are UTF-8, written as escapes so that the test does not depend on the encoding of
    // the source file.
    save->SetString("name", "Jos\xc3\xa9 \xf0\x9f\x9a\xa2");
    provider->Save(save);
    const std::string text = ReadWholeFile(FileFor("1"));
    // Characters outside ASCII are written as JSON escapes in UTF-16 units. The emoji U+1F6A2 lies
    // above U+FFFF and needs a surrogate pair: 0x1F6A2 - 0x10000 = 0xF6A2, whose upper bits give
    // d83d and lower ten bits dea2.
    EXPECT_NE(text.find(R"("name":"Jos\u00e9 \ud83d\udea2")"), std::string::npos) << text;
    // Reading must join the two halves into one four-byte character again; decoding them
    // separately would give invalid UTF-8.
    EXPECT_EQ(Make()->FetchSaves(kUser).at(0)->GetString("name"), "Jos\xc3\xa9 \xf0\x9f\x9a\xa2");
}

} // namespace
} // namespace Ostrel
