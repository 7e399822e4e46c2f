#include "Sources/Features/Saves/Services/LocalStorageService.h"

#include "Engine/Core/Log.h"
#include "Sources/Features/Saves/Exceptions/MultiSaveErrors.h"
#include "Tests/Sources/Features/Saves/FakeStorageProvider.h"

#include <gtest/gtest.h>

namespace Ostrel {
namespace {

class LocalStorageServiceTest : public ::testing::Test {
protected:
    LocalStorageServiceTest() {
        log.AddSink(records);
        service.AddCurrentSaveChanged({this, &LocalStorageServiceTest::OnCurrentSaveChanged});
    }

    void OnCurrentSaveChanged(std::shared_ptr<ISave> save) {
        changes.push_back(save ? save->Name() : "(none)");
    }

    // A stored save last modified at the given hour of 2024-03-05, in the given offset.
    void PutSave(const std::string& name, int hour, int offsetMinutes = 0) {
        auto save = std::make_shared<DictionarySave>("DummyUserId", name);
        save->LastModificationDateTime(DateTimeOffset::FromParts(2024, 3, 5, hour, 0, 0, offsetMinutes));
        provider->Put(save);
    }

    std::shared_ptr<test::FakeStorageProvider> provider = std::make_shared<test::FakeStorageProvider>();
    std::shared_ptr<test::FixedUserProvider> users = std::make_shared<test::FixedUserProvider>();
    engine::Log log;
    std::shared_ptr<engine::RecordingLogSink> records = std::make_shared<engine::RecordingLogSink>();
    DateTimeOffset now = DateTimeOffset::FromParts(2025, 1, 2, 3, 4, 5, 60);
    LocalStorageService service{provider, users, SaveStamp{"1.4.2", [this] { return now; }}, log};
    std::vector<std::string> changes;
};

TEST_F(LocalStorageServiceTest, FetchingTwiceReplacesTheRecordsOfTheSameNames) {
    PutSave("1", 1);
    PutSave("2", 2);
    service.FetchSaves();
    const auto first = service.GetSaves();
    service.FetchSaves();
    const auto second = service.GetSaves();
    ASSERT_EQ(second.size(), 2U);
    EXPECT_EQ(second[0]->Name(), "1");
    EXPECT_EQ(second[1]->Name(), "2");
    EXPECT_NE(first[0], second[0]);
}

TEST_F(LocalStorageServiceTest, AFetchKeepsUnsavedChangesAndTheCurrentSaveFollowsItsName) {
    PutSave("1", 1);
    PutSave("2", 2);
    service.FetchSaves();
    service.Load("1");
    service.SetInt("coins", 3);
    service.FetchSaves();
    EXPECT_EQ(service.GetInt("coins"), 3);
    EXPECT_TRUE(records->Contains("save '1' has changes not yet saved"));
    service.Save();
    EXPECT_EQ(provider->Stored("1")->GetInt("coins"), 3);

    // Without changes the stored copy is taken, and the current save is that copy.
    service.FetchSaves();
    EXPECT_EQ(service.GetCurrentSave(), service.GetSaves()[0]);
    service.SetInt("coins", 4);
    service.Save();
    EXPECT_EQ(provider->Stored("1")->GetInt("coins"), 4);
    EXPECT_EQ(changes, (std::vector<std::string>{"1", "1"}));
}

TEST_F(LocalStorageServiceTest, TheLatestSaveIsTheLastModifiedInstant) {
    service.FetchSaves();
    EXPECT_EQ(service.GetLatestSave(), nullptr);
    PutSave("1", 9);
    service.FetchSaves();
    EXPECT_EQ(service.GetLatestSave()->Name(), "1");
    PutSave("2", 11, 180); // 08:00 UTC: earlier than 1's 09:00 UTC
    PutSave("3", 10);
    service.FetchSaves();
    EXPECT_EQ(service.GetLatestSave()->Name(), "3");
}

TEST_F(LocalStorageServiceTest, SaveWritesOnlyChangedRecordsStampedWithTheirModification) {
    PutSave("1", 1);
    PutSave("2", 2);
    service.FetchSaves();
    service.Save();
    EXPECT_TRUE(provider->savedNames.empty());
    service.Load("2");
    service.SetInt("coins", 5);
    service.Save();
    EXPECT_EQ(provider->savedNames, std::vector<std::string>{"2"});
    EXPECT_EQ(provider->Stored("2")->GetInt("coins"), 5);
    EXPECT_EQ(provider->Stored("2")->LastModificationDateTime(), now);
    EXPECT_EQ(provider->Stored("2")->LastModificationVersion().AsString(), "1.4.2");
    EXPECT_EQ(service.GetCurrentSave()->DirtyCount(), 0);
}

TEST_F(LocalStorageServiceTest, AFailedRecordKeepsItsChangesAndIsWrittenByTheNextSave) {
    PutSave("1", 1);
    PutSave("2", 2);
    PutSave("3", 3);
    service.FetchSaves();
    for (const auto& save : service.GetSaves()) {
        save->SetInt("coins", 7);
    }
    provider->failSaveFailed = {"1"};
    provider->failOther = {"2"};
    try {
        service.Save();
        FAIL() << "saved";
    } catch (const AggregateSaveException& error) {
        EXPECT_STREQ(error.what(), "Couldn't save one or more saves.");
        ASSERT_EQ(error.InnerExceptions().size(), 2U);
        EXPECT_THROW(std::rethrow_exception(error.InnerExceptions()[0]), SaveFailedException);
        EXPECT_THROW(std::rethrow_exception(error.InnerExceptions()[1]), std::runtime_error);
    }
    // The record after the failures was still written.
    EXPECT_EQ(provider->savedNames, std::vector<std::string>{"3"});
    const auto saves = service.GetSaves();
    EXPECT_NE(saves[0]->DirtyCount(), 0);
    EXPECT_NE(saves[1]->DirtyCount(), 0);
    EXPECT_EQ(saves[2]->DirtyCount(), 0);
    EXPECT_TRUE(records->ContainsFrom(LocalStorageService::kLogSource, "save '1' could not be written"));

    provider->failSaveFailed.clear();
    provider->failOther.clear();
    service.Save();
    EXPECT_EQ(provider->savedNames, (std::vector<std::string>{"3", "1", "2"}));
    EXPECT_EQ(provider->Stored("1")->GetInt("coins"), 7);
}

TEST_F(LocalStorageServiceTest, CreateNewWritesAStampedSaveWithoutMakingItCurrent) {
    service.FetchSaves();
    const auto created = service.CreateNew("2025-1-2-3-4-5");
    EXPECT_EQ(created->User(), "DummyUserId");
    EXPECT_EQ(created->CreationDateTime(), now);
    EXPECT_EQ(created->CreationVersion().AsString(), "1.4.2");
    EXPECT_EQ(provider->savedNames, std::vector<std::string>{"2025-1-2-3-4-5"});
    EXPECT_EQ(service.GetCurrentSave(), nullptr);
    EXPECT_TRUE(changes.empty());
    // The stamps are changes: the next Save writes it again.
    EXPECT_NE(created->DirtyCount(), 0);
    EXPECT_THROW(service.CreateNew("2025-1-2-3-4-5"), SaveAlreadyExistsException);

    provider->failOther = {"9"};
    try {
        service.CreateNew("9");
        FAIL() << "created";
    } catch (const SaveFailedException& error) {
        EXPECT_NE(error.Message().find("Exception was thrown while saving a newly created save on device."),
                  std::string::npos);
        EXPECT_NE(error.Message().find("injected failure saving 9"), std::string::npos);
    }
    EXPECT_EQ(service.GetSaves().size(), 1U);
}

TEST_F(LocalStorageServiceTest, LoadUnloadAndRemoveTellTheCurrentSave) {
    PutSave("1", 1);
    PutSave("2", 2);
    service.FetchSaves();
    EXPECT_THROW(service.Load("3"), SaveNotFoundException);
    service.Load("1");
    service.Load("1");
    service.Remove("2");
    EXPECT_EQ(service.GetCurrentSave()->Name(), "1");
    service.Remove("1");
    EXPECT_EQ(service.GetCurrentSave(), nullptr);
    service.UnloadCurrent(); // nothing current: nothing told
    EXPECT_EQ(changes, (std::vector<std::string>{"1", "1", "(none)"}));
    EXPECT_EQ(provider->removedNames, (std::vector<std::string>{"2", "1"}));
    EXPECT_THROW(service.Remove("1"), SaveNotFoundException);
}

TEST_F(LocalStorageServiceTest, AFailedRemoveLeavesTheSave) {
    PutSave("1", 1);
    service.FetchSaves();
    service.Load("1");
    provider->Remove(service.GetCurrentSave()); // gone from storage behind the service's back
    EXPECT_THROW(service.Remove("1"), SaveNotFoundException);
    EXPECT_EQ(service.GetSaves().size(), 1U);
    EXPECT_EQ(service.GetCurrentSave()->Name(), "1");
}

TEST_F(LocalStorageServiceTest, KeyValueCallsNeedACurrentSave) {
    PutSave("1", 1);
    service.FetchSaves();
    EXPECT_THROW(service.SetInt("coins", 1), NoCurrentSaveException);
    EXPECT_THROW(service.GetInt("coins"), NoCurrentSaveException);
    EXPECT_THROW(service.Clear(), NoCurrentSaveException);
    EXPECT_EQ(service.GetSaves()[0]->DirtyCount(), 0);
    service.Load("1");
    service.SetString("name", "x");
    EXPECT_EQ(service.GetSaves()[0]->GetString("name"), "x");
}

TEST_F(LocalStorageServiceTest, WritingWaitsForAFetchThatSucceeds) {
    PutSave("1", 1);
    EXPECT_THROW(service.CreateNew("2"), SavesNotFetchedException);
    EXPECT_THROW(service.Save(), SavesNotFetchedException);
    service.FetchSaves();
    service.Load("1");
    service.SetInt("coins", 1);
    provider->failFetch = true;
    EXPECT_THROW(service.FetchSaves(), SavesFetchFailedException);
    EXPECT_FALSE(service.HasFetched());
    // No new save covers the ones that could not be read.
    EXPECT_THROW(service.CreateNew("2"), SavesNotFetchedException);
    EXPECT_THROW(service.Save(), SavesNotFetchedException);
    EXPECT_TRUE(provider->savedNames.empty());
    provider->failFetch = false;
    service.FetchSaves();
    service.CreateNew("2");
    EXPECT_EQ(provider->savedNames, std::vector<std::string>{"2"});
}

} // namespace
} // namespace Ostrel
