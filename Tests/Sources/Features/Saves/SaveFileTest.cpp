/*
 * Checks how a save file's name is taken apart into user, save name and backup timestamp, and how
 * such a name is built. A table pairs each file name with the expected fields, and one loop
 * compares them all.
 */
#include "Sources/Features/Saves/Providers/SaveFile.h"

#include <gtest/gtest.h>

namespace Ostrel {
namespace {

// For a name that is not valid, the expected strings stay empty and backup stays false. In
// "save_DummyUserId_12_b34.dat" the user is DummyUserId, the save is 12, and "_b34" marks a backup
// with timestamp 34.
struct NameCase {
    const char* fileName;
    bool valid;
    const char* user;
    const char* saveName;
    bool backup;
    const char* timestamp;
};

TEST(SaveFile, ItsNameTellsUserSaveAndBackup) {
    const NameCase cases[] = {
        {"save_DummyUserId_2024-3-5-9-7-2.dat", true, "DummyUserId", "2024-3-5-9-7-2", false, ""},
        {"save_DummyUserId_12_b34.dat", true, "DummyUserId", "12", true, "34"},
        {"save_DummyUserId_save0.dat", false, "", "", false, ""}, // a name of letters is never found
        {"save__12.dat", false, "", "", false, ""},               // no user
        {"save_u_12.txt", false, "", "", false, ""},
        {"save_u_12_bx.dat", false, "", "", false, ""},
        {"old-save_u_7.dat.bak", true, "u", "7", false, ""}, // found anywhere in the name
        {"save_save_1_2.dat", true, "1", "2", false, ""},    // the first place that matches
        {"device-store.dat", false, "", "", false, ""},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.fileName);
        // The test creates no such file, so the fields have to come from the path alone.
        const SaveFile file(std::filesystem::path("/data") / c.fileName);
        EXPECT_EQ(file.FileName, c.fileName);
        EXPECT_EQ(file.FilePath, std::filesystem::path("/data") / c.fileName);
        EXPECT_EQ(file.IsValid, c.valid);
        EXPECT_EQ(file.UserId, c.user);
        EXPECT_EQ(file.SaveName, c.saveName);
        EXPECT_EQ(file.IsBackup, c.backup);
        EXPECT_EQ(file.BackupTimestamp, c.timestamp);
        // Taking the name apart does not load the save.
        EXPECT_EQ(file.Save, nullptr);
    }
    EXPECT_EQ(SaveFile::FileNameFor("DummyUserId", "1-2"), "save_DummyUserId_1-2.dat");
}

} // namespace
} // namespace Ostrel
