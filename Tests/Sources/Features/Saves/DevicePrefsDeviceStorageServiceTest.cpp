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
    void Reopen() {
        service.reset();
        store.reset();
        store = std::make_unique<engine::DeviceKeyValueStore>(
            folder.path(), engine::DeviceKeyValueStoreOptions{.syncToDisk = true, .fileSystem = fileSystem});
        service = std::make_unique<DevicePrefsDeviceStorageService>(*store);
    }
    void SetUp() override { Reopen(); }

    engine::test::TemporaryFolder folder;
    std::shared_ptr<engine::test::FaultyFileSystem> fileSystem =
        std::make_shared<engine::test::FaultyFileSystem>();
    std::unique_ptr<engine::DeviceKeyValueStore> store;
    std::unique_ptr<DevicePrefsDeviceStorageService> service;
};

TEST_F(DevicePrefsTest, BoolAndIntShareTheKey) {
    service->SetBool("k", true);
    EXPECT_EQ(service->GetInt("k"), 1);
    service->SetBool("k", false);
    EXPECT_EQ(service->GetInt("k"), 0);
    service->SetInt("k", 5);
    EXPECT_TRUE(service->GetBool("k"));
    EXPECT_TRUE(service->GetBool("missing", true));
    EXPECT_FALSE(service->GetBool("missing"));
}

TEST_F(DevicePrefsTest, LongsRoundTripBeyondThe32BitRange) {
    for (const std::int64_t value : {std::int64_t{-5'000'000'000}, std::numeric_limits<std::int64_t>::min(),
                                     std::numeric_limits<std::int64_t>::max()}) {
        service->SetLong("long", value);
        EXPECT_EQ(service->GetLong("long"), value);
    }
    EXPECT_EQ(store->GetString("long"), "9223372036854775807"); // decimal digits
}

TEST_F(DevicePrefsTest, NonNumericTextReadsAsTheDefaultAndStaysStored) {
    service->SetString("k", "not a number");
    EXPECT_EQ(service->GetLong("k", 7), 7);
    EXPECT_EQ(service->GetLong("k"), 0);
    EXPECT_EQ(service->GetDouble("k", 2.5), 2.5);
    EXPECT_EQ(service->GetDate("k"), DateTimeOffset{});
    service->SetString("k", "12abc");
    EXPECT_EQ(service->GetLong("k", 7), 7);
    EXPECT_EQ(service->GetString("k"), "12abc");
}

// Under a global locale with a decimal comma, doubles still read back exactly.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST_F(DevicePrefsTest, DoublesRoundTripExactlyWhateverTheLocale) {
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    service->SetDouble("half", 0.5);
    service->SetDouble("third", 1.0 / 3.0);
    service->SetDouble("tiny", std::numeric_limits<double>::denorm_min());
    const std::string halfText = store->GetString("half");
    std::locale::global(previous);

    EXPECT_EQ(halfText, "0.5");
    EXPECT_EQ(service->GetDouble("half"), 0.5);
    EXPECT_EQ(service->GetDouble("third"), 1.0 / 3.0);
    EXPECT_EQ(service->GetDouble("tiny"), std::numeric_limits<double>::denorm_min());
}

TEST_F(DevicePrefsTest, DatesDropFractionsOfASecondAndDefaultToTheZeroDate) {
    const auto withMilliseconds = DateTimeOffset::FromParts(2024, 3, 5, 9, 7, 2, 60, 1'230'000);
    service->SetDate("d", withMilliseconds);
    EXPECT_EQ(service->GetDate("d"), DateTimeOffset::FromParts(2024, 3, 5, 9, 7, 2, 60));
    EXPECT_EQ(store->GetString("d"), "2024-03-05T09:07:02+01:00");

    const DateTimeOffset missing = service->GetDate("missing");
    EXPECT_EQ(missing.Year(), 1);
    EXPECT_EQ(missing.Month(), 1);
    EXPECT_EQ(missing.Day(), 1);
    EXPECT_EQ(missing.ticks, 0);
    EXPECT_EQ(missing.offsetMinutes, 0);
}

TEST_F(DevicePrefsTest, DatesInTheOlderFormAreStillRead) {
    store->SetString("d", "3/5/2024 9:07:02 AM +01:00");
    EXPECT_EQ(service->GetDate("d"), DateTimeOffset::FromParts(2024, 3, 5, 9, 7, 2, 60));
}

TEST_F(DevicePrefsTest, MissingStringIsEmpty) {
    EXPECT_EQ(service->GetString("missing"), "");
    EXPECT_EQ(service->GetString("missing", "fallback"), "fallback");
}

TEST_F(DevicePrefsTest, EveryCurrentSaveIsANewEmptyRecord) {
    const auto first = service->GetCurrentSave();
    const auto second = service->GetCurrentSave();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->User(), "default");
    EXPECT_EQ(first->Name(), "save0");
    EXPECT_FALSE(first->HasKey("anything"));
    EXPECT_NE(service->GetLatestSave(), nullptr);
    EXPECT_TRUE(service->GetSaves().empty());
}

TEST_F(DevicePrefsTest, ClearRemovesEveryKeyButOnlyReachesTheDiskWithSave) {
    service->SetInt("osl.zoneList.Default.maxUnlockedLevel", 3);
    store->SetString("osl.abTestGroup", "B"); // written directly by another service
    store->SetString("osl.app_info.sessions", "4");
    service->Save();

    service->Clear();
    EXPECT_FALSE(service->HasKey("osl.abTestGroup"));
    EXPECT_FALSE(service->HasKey("osl.app_info.sessions"));
    EXPECT_FALSE(service->HasKey("osl.zoneList.Default.maxUnlockedLevel"));

    Reopen(); // without a save, the deletion is not on disk
    EXPECT_EQ(service->GetString("osl.abTestGroup"), "B");
    service->Clear();
    service->Save();
    Reopen();
    EXPECT_FALSE(service->HasKey("osl.abTestGroup"));
    EXPECT_FALSE(service->HasKey("osl.zoneList.Default.maxUnlockedLevel"));
}

TEST_F(DevicePrefsTest, FailedSaveThrowsAndTheNextSaveRetries) {
    service->SetInt("k", 1);
    fileSystem->FailAt(engine::test::FaultyFileSystem::Operation::WriteFile);
    try {
        service->Save();
        FAIL() << "a failed flush was reported as success";
    } catch (const SaveFailedException& failure) {
        EXPECT_EQ(failure.Name(), "save0");
        EXPECT_NE(failure.Message().find("couldn't be saved!"), std::string::npos);
    }
    fileSystem->Heal();
    service->Save();
    Reopen();
    EXPECT_EQ(service->GetInt("k"), 1);
}

TEST_F(DevicePrefsTest, UnsupportedOperationsFailAndLeaveTheStoreUnchanged) {
    service->SetInt("k", 2);
    EXPECT_THROW(service->Load("save0"), NotImplementedException);
    EXPECT_THROW(service->UnloadCurrent(), NotImplementedException);
    EXPECT_THROW(service->CreateNew("new"), NotImplementedException);
    EXPECT_THROW(service->Remove("save0"), NotImplementedException);
    EXPECT_EQ(service->GetInt("k"), 2);
    EXPECT_NO_THROW(service->FetchSaves());
    EXPECT_NO_THROW(static_cast<IDeviceStorageService&>(*service).Load());
}

} // namespace
} // namespace Ostrel
