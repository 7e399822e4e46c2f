/*
 * Runs the device storage service against a real key-value store in a temporary folder, with a
 * file system that can be told to fail. Values go through the service's typed setters into the
 * store, and some tests read or write the store directly to pin the stored text or to act as
 * another writer. Changes stay in memory until Save, so tests of persistence call Reopen, which
 * discards both objects and loads again from the folder. The service has no real save records:
 * current saves are empty placeholders and the operations on named saves throw.
 */
#include "Sources/Features/Saves/Services/DevicePrefsDeviceStorageService.h"

#include "Engine/Storage/DeviceKeyValueStore.h"
#include "Sources/Features/Saves/Exceptions/NotImplementedException.h"
#include "Sources/Features/Saves/Exceptions/SaveExceptions.h"
#include "Tests/Engine/Storage/FaultyFileSystem.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <limits>
#include <locale>
#include <memory>

namespace Ostrel {
namespace {

class DevicePrefsTest : public ::testing::Test {
protected:
    // The service works on a reference to the store, so it has to go first and be rebuilt last.
    // The folder and the file system are kept, so a reopened store sees just what was flushed to
    // disk.
    void Reopen() {
        service_.reset();
        store_.reset();
        store_ = std::make_unique<engine::DeviceKeyValueStore>(
            folder_.path(),
            engine::DeviceKeyValueStoreOptions{.syncToDisk = true, .fileSystem = fileSystem_});
        service_ = std::make_unique<DevicePrefsDeviceStorageService>(*store_);
    }
    void SetUp() override { Reopen(); }

    engine::test::TemporaryFolder folder_;
    // Shared with the store's options, so a test can switch failures on and off while the store is
    // using it.
    std::shared_ptr<engine::test::FaultyFileSystem> fileSystem_ =
        std::make_shared<engine::test::FaultyFileSystem>();
    std::unique_ptr<engine::DeviceKeyValueStore> store_;
    std::unique_ptr<DevicePrefsDeviceStorageService> service_;
};

// A bool is stored as the integer 1 or 0 under the same key, and a nonzero integer such as 5 reads
// back as true.
TEST_F(DevicePrefsTest, BoolAndIntShareTheKey) {
    service_->SetBool("k", true);
    EXPECT_EQ(service_->GetInt("k"), 1);
    service_->SetBool("k", false);
    EXPECT_EQ(service_->GetInt("k"), 0);
    service_->SetInt("k", 5);
    EXPECT_TRUE(service_->GetBool("k"));
    EXPECT_TRUE(service_->GetBool("missing", true));
    EXPECT_FALSE(service_->GetBool("missing"));
}

TEST_F(DevicePrefsTest, LongsRoundTripBeyondThe32BitRange) {
    for (const std::int64_t value : {std::int64_t{-5'000'000'000}, std::numeric_limits<std::int64_t>::min(),
                                     std::numeric_limits<std::int64_t>::max()}) {
        service_->SetLong("long", value);
        EXPECT_EQ(service_->GetLong("long"), value);
    }
    // The loop's last value is the maximum, so that is the text left under the key.
    EXPECT_EQ(store_->GetString("long"), "9223372036854775807"); // decimal digits
}

TEST_F(DevicePrefsTest, NonNumericTextReadsAsTheDefaultAndStaysStored) {
    service_->SetString("k", "not a number");
    EXPECT_EQ(service_->GetLong("k", 7), 7);
    EXPECT_EQ(service_->GetLong("k"), 0);
    EXPECT_EQ(service_->GetDouble("k", 2.5), 2.5);
    EXPECT_EQ(service_->GetDate("k"), DateTimeOffset{});
    // The whole text must be a number: the leading 12 is not taken, and the default 7 comes back.
    // Reading does not overwrite the stored text either.
    service_->SetString("k", "12abc");
    EXPECT_EQ(service_->GetLong("k", 7), 7);
    EXPECT_EQ(service_->GetString("k"), "12abc");
}

// Under a global locale with a decimal comma, doubles still read back exactly.
struct CommaDecimal : std::numpunct<char> {
    // With this facet in the global locale, a stream created afterwards would write 0.5 as "0,5".
    char do_decimal_point() const override { return ','; }
};

TEST_F(DevicePrefsTest, DoublesRoundTripExactlyWhateverTheLocale) {
    // The new locale owns the facet and deletes it with its last reference. The previous global
    // locale is kept because the setting is process-wide and would leak into later tests.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    service_->SetDouble("half", 0.5);
    service_->SetDouble("third", 1.0 / 3.0);
    // The smallest positive double is lost as zero if the text form rounds or the parser flushes
    // subnormal values.
    service_->SetDouble("tiny", std::numeric_limits<double>::denorm_min());
    const std::string halfText = store_->GetString("half");
    // Restored before the expectations, so the values written under the comma locale are read back
    // under the usual one.
    std::locale::global(previous);

    EXPECT_EQ(halfText, "0.5");
    EXPECT_EQ(service_->GetDouble("half"), 0.5);
    EXPECT_EQ(service_->GetDouble("third"), 1.0 / 3.0);
    EXPECT_EQ(service_->GetDouble("tiny"), std::numeric_limits<double>::denorm_min());
}

TEST_F(DevicePrefsTest, DatesDropFractionsOfASecondAndDefaultToTheZeroDate) {
    // The last argument is a part of a second, which the stored text has no place for, so the
    // value read back equals the same date without it.
    const auto withMilliseconds = DateTimeOffset::FromParts(2024, 3, 5, 9, 7, 2, 60, 1'230'000);
    service_->SetDate("d", withMilliseconds);
    EXPECT_EQ(service_->GetDate("d"), DateTimeOffset::FromParts(2024, 3, 5, 9, 7, 2, 60));
    EXPECT_EQ(store_->GetString("d"), "2024-03-05T09:07:02+01:00");

    const DateTimeOffset missing = service_->GetDate("missing");
    EXPECT_EQ(missing.Year(), 1);
    EXPECT_EQ(missing.Month(), 1);
    EXPECT_EQ(missing.Day(), 1);
    EXPECT_EQ(missing.ticks, 0);
    EXPECT_EQ(missing.offsetMinutes, 0);
}

TEST_F(DevicePrefsTest, DatesInTheOlderFormAreStillRead) {
    // Written past the service, because SetDate would store the current form.
    store_->SetString("d", "3/5/2024 9:07:02 AM +01:00");
    EXPECT_EQ(service_->GetDate("d"), DateTimeOffset::FromParts(2024, 3, 5, 9, 7, 2, 60));
}

TEST_F(DevicePrefsTest, MissingStringIsEmpty) {
    EXPECT_EQ(service_->GetString("missing"), "");
    EXPECT_EQ(service_->GetString("missing", "fallback"), "fallback");
}

// Two calls give two distinct objects, so a value set on one returned save cannot be expected in
// the next.
TEST_F(DevicePrefsTest, EveryCurrentSaveIsANewEmptyRecord) {
    const auto first = service_->GetCurrentSave();
    const auto second = service_->GetCurrentSave();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->User(), "default");
    EXPECT_EQ(first->Name(), "save0");
    EXPECT_FALSE(first->HasKey("anything"));
    EXPECT_NE(service_->GetLatestSave(), nullptr);
    EXPECT_TRUE(service_->GetSaves().empty());
}

TEST_F(DevicePrefsTest, ClearRemovesEveryKeyButOnlyReachesTheDiskWithSave) {
    service_->SetInt("osl.zoneList.Default.maxUnlockedLevel", 3);
    store_->SetString("osl.abTestGroup", "B"); // written directly by another service
    store_->SetString("osl.app_info.sessions", "4");
    // Puts all three keys on disk, so that the reopen further down has something to bring back.
    service_->Save();

    service_->Clear();
    EXPECT_FALSE(service_->HasKey("osl.abTestGroup"));
    EXPECT_FALSE(service_->HasKey("osl.app_info.sessions"));
    EXPECT_FALSE(service_->HasKey("osl.zoneList.Default.maxUnlockedLevel"));

    // Clear has emptied just the store in memory; a fresh store loads the old file, and "B" is
    // there again.
    Reopen(); // without a save, the deletion is not on disk
    EXPECT_EQ(service_->GetString("osl.abTestGroup"), "B");
    service_->Clear();
    service_->Save();
    Reopen();
    EXPECT_FALSE(service_->HasKey("osl.abTestGroup"));
    EXPECT_FALSE(service_->HasKey("osl.zoneList.Default.maxUnlockedLevel"));
}

TEST_F(DevicePrefsTest, FailedSaveThrowsAndTheNextSaveRetries) {
    service_->SetInt("k", 1);
    // The write fails in the file system during Save; SetInt above has touched memory alone.
    fileSystem_->FailAt(engine::test::FaultyFileSystem::Operation::WriteFile);
    try {
        service_->Save();
        // FAIL records a failure and returns from the test without throwing, so the handler below
        // cannot swallow it.
        FAIL() << "a failed flush was reported as success";
    } catch (const SaveFailedException& failure) {
        EXPECT_EQ(failure.Name(), "save0");
        EXPECT_NE(failure.Message().find("couldn't be saved!"), std::string::npos);
    }
    fileSystem_->Heal();
    // The failed flush must leave the change pending. If it were marked as written, this Save
    // would have nothing to do and the reopened store would lack the key.
    service_->Save();
    Reopen();
    EXPECT_EQ(service_->GetInt("k"), 1);
}

TEST_F(DevicePrefsTest, UnsupportedOperationsFailAndLeaveTheStoreUnchanged) {
    service_->SetInt("k", 2);
    EXPECT_THROW(service_->Load("save0"), NotImplementedException);
    EXPECT_THROW(service_->UnloadCurrent(), NotImplementedException);
    EXPECT_THROW(service_->CreateNew("new"), NotImplementedException);
    EXPECT_THROW(service_->Remove("save0"), NotImplementedException);
    // The throwing calls must not have touched the values already held.
    EXPECT_EQ(service_->GetInt("k"), 2);
    EXPECT_NO_THROW(service_->FetchSaves());
    // The overload without arguments is called through the interface and does nothing harmful
    // here, unlike Load with a name above.
    EXPECT_NO_THROW(static_cast<IDeviceStorageService&>(*service_).Load());
}

} // namespace
} // namespace Ostrel
