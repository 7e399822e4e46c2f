/*
 * Runs LocalStorageService over a fake provider that keeps saves in memory, notes the names
 * written and removed, and fails on request. The tests follow the order the service demands: a
 * successful fetch, then Load to choose the current save, then key-value calls, then Save. They
 * check which records are written, what the listener is told, and what is left after a failure.
 */
#include "Sources/Features/Saves/Services/LocalStorageService.h"

#include "Engine/Core/Log.h"
#include "Sources/Features/Saves/Exceptions/MultiSaveErrors.h"
#include "Tests/Sources/Features/Saves/FakeStorageProvider.h"

#include <gtest/gtest.h>

namespace Ostrel {
namespace {

// Holds the service with its fake surroundings. Members are initialised in the order they are
// declared, so the provider, user, log and clock value must stay above the service, whose
// initialiser uses them.
class LocalStorageServiceTest : public ::testing::Test {
protected:
    // Runs after all members exist and before the test body, so changes_ holds every notice from
    // the first call on.
    LocalStorageServiceTest() {
        log_.AddSink(records_);
        service_.AddCurrentSaveChanged({this, &LocalStorageServiceTest::OnCurrentSaveChanged});
    }

    // By value: the member has the callback type's signature.
    void OnCurrentSaveChanged(std::shared_ptr<ISave> save) { // NOLINT(performance-unnecessary-value-param)
        // A null save means that none is current any more.
        changes_.push_back(save ? save->Name() : "(none)");
    }

    // A stored save last modified at the given hour of 2024-03-05, in the given offset.
    void PutSave(const std::string& name, int hour, int offsetMinutes = 0) {
        // Goes straight into the provider: the service sees the save only after the next
        // FetchSaves, and savedNames does not record it.
        auto save = std::make_shared<DictionarySave>("DummyUserId", name);
        save->LastModificationDateTime(DateTimeOffset::FromParts(2024, 3, 5, hour, 0, 0, offsetMinutes));
        provider_->Put(save);
    }

    std::shared_ptr<test::FakeStorageProvider> provider_ = std::make_shared<test::FakeStorageProvider>();
    std::shared_ptr<test::FixedUserProvider> users_ = std::make_shared<test::FixedUserProvider>();
    engine::Log log_;
    std::shared_ptr<engine::RecordingLogSink> records_ = std::make_shared<engine::RecordingLogSink>();
    DateTimeOffset now_ = DateTimeOffset::FromParts(2025, 1, 2, 3, 4, 5, 60);
    // The clock is a lambda that reads now_ at each call, which makes the stamps exact values to
    // compare with.
    LocalStorageService service_{provider_, users_, SaveStamp{"1.4.2", [this] { return now_; }}, log_};
    std::vector<std::string> changes_;
};

TEST_F(LocalStorageServiceTest, FetchingTwiceReplacesTheRecordsOfTheSameNames) {
    PutSave("1", 1);
    PutSave("2", 2);
    service_.FetchSaves();
    const auto first = service_.GetSaves();
    service_.FetchSaves();
    const auto second = service_.GetSaves();
    ASSERT_EQ(second.size(), 2U);
    EXPECT_EQ(second[0]->Name(), "1");
    EXPECT_EQ(second[1]->Name(), "2");
    // Same names and count but other objects: a record held from before a fetch is no longer the
    // one in the service's list.
    EXPECT_NE(first[0], second[0]);
}

TEST_F(LocalStorageServiceTest, AFetchKeepsUnsavedChangesAndTheCurrentSaveFollowsItsName) {
    PutSave("1", 1);
    PutSave("2", 2);
    service_.FetchSaves();
    service_.Load("1");
    service_.SetInt("coins", 3);
    service_.FetchSaves();
    // The stored copy has no coins. Replacing the record by it would have lost the 3, so the
    // changed record is kept and a warning logged.
    EXPECT_EQ(service_.GetInt("coins"), 3);
    EXPECT_TRUE(records_->Contains("save '1' has changes not yet saved"));
    service_.Save();
    EXPECT_EQ(provider_->Stored("1")->GetInt("coins"), 3);

    // Without changes the stored copy is taken, and the current save is that copy.
    service_.FetchSaves();
    EXPECT_EQ(service_.GetCurrentSave(), service_.GetSaves()[0]);
    // Shows that the current save is not a leftover of the earlier fetch: a change made through it
    // must still reach the provider.
    service_.SetInt("coins", 4);
    service_.Save();
    EXPECT_EQ(provider_->Stored("1")->GetInt("coins"), 4);
    // Load gives one notice, and the two fetches after it give one more between them.
    EXPECT_EQ(changes_, (std::vector<std::string>{"1", "1"}));
}

TEST_F(LocalStorageServiceTest, TheLatestSaveIsTheLastModifiedInstant) {
    service_.FetchSaves();
    // With no saves there is no latest one, and the answer is null instead of an exception.
    EXPECT_EQ(service_.GetLatestSave(), nullptr);
    PutSave("1", 9);
    service_.FetchSaves();
    EXPECT_EQ(service_.GetLatestSave()->Name(), "1");
    PutSave("2", 11, 180); // 08:00 UTC: earlier than 1's 09:00 UTC
    PutSave("3", 10);
    service_.FetchSaves();
    // By the clock digits alone, the 11:00 of "2" would win. As instants they are 09:00, 08:00 and
    // 10:00 UTC, so "3" is the latest.
    EXPECT_EQ(service_.GetLatestSave()->Name(), "3");
}

TEST_F(LocalStorageServiceTest, SaveWritesOnlyChangedRecordsStampedWithTheirModification) {
    PutSave("1", 1);
    PutSave("2", 2);
    service_.FetchSaves();
    service_.Save();
    // Nothing has changed since the fetch, so Save writes neither record.
    EXPECT_TRUE(provider_->savedNames.empty());
    service_.Load("2");
    service_.SetInt("coins", 5);
    service_.Save();
    EXPECT_EQ(provider_->savedNames, std::vector<std::string>{"2"});
    EXPECT_EQ(provider_->Stored("2")->GetInt("coins"), 5);
    // The stamp replaces the 02:00 that PutSave gave the record.
    EXPECT_EQ(provider_->Stored("2")->LastModificationDateTime(), now_);
    EXPECT_EQ(provider_->Stored("2")->LastModificationVersion().AsString(), "1.4.2");
    EXPECT_EQ(service_.GetCurrentSave()->DirtyCount(), 0);
}

TEST_F(LocalStorageServiceTest, AFailedRecordKeepsItsChangesAndIsWrittenByTheNextSave) {
    PutSave("1", 1);
    PutSave("2", 2);
    PutSave("3", 3);
    service_.FetchSaves();
    // Changes each record directly, without Load, so that all three have to be written.
    for (const auto& save : service_.GetSaves()) {
        save->SetInt("coins", 7);
    }
    // The two lists make the provider throw different types: SaveFailedException for "1" and a
    // std::runtime_error for "2". Neither may stop the loop over the records.
    provider_->failSaveFailed = {"1"};
    provider_->failOther = {"2"};
    try {
        service_.Save();
        FAIL() << "saved";
    } catch (const AggregateSaveException& error) {
        EXPECT_STREQ(error.what(), "Couldn't save one or more saves.");
        ASSERT_EQ(error.InnerExceptions().size(), 2U);
        // The causes are kept in the order of the records and rethrown here to check their types.
        EXPECT_THROW(std::rethrow_exception(error.InnerExceptions()[0]), SaveFailedException);
        EXPECT_THROW(std::rethrow_exception(error.InnerExceptions()[1]), std::runtime_error);
    }
    // The record after the failures was still written.
    EXPECT_EQ(provider_->savedNames, std::vector<std::string>{"3"});
    const auto saves = service_.GetSaves();
    // Only a successful write clears the count. That is what makes the next Save try "1" and "2"
    // again.
    EXPECT_NE(saves[0]->DirtyCount(), 0);
    EXPECT_NE(saves[1]->DirtyCount(), 0);
    EXPECT_EQ(saves[2]->DirtyCount(), 0);
    EXPECT_TRUE(records_->ContainsFrom(LocalStorageService::kLogSource, "save '1' could not be written"));

    provider_->failSaveFailed.clear();
    provider_->failOther.clear();
    service_.Save();
    // The list grows over both calls: "3" from the first, then "1" and "2" from the second. "3" is
    // not written twice, as it had no changes left.
    EXPECT_EQ(provider_->savedNames, (std::vector<std::string>{"3", "1", "2"}));
    EXPECT_EQ(provider_->Stored("1")->GetInt("coins"), 7);
}

TEST_F(LocalStorageServiceTest, CreateNewWritesAStampedSaveWithoutMakingItCurrent) {
    service_.FetchSaves();
    const auto created = service_.CreateNew("2025-1-2-3-4-5");
    EXPECT_EQ(created->User(), "DummyUserId");
    EXPECT_EQ(created->CreationDateTime(), now_);
    EXPECT_EQ(created->CreationVersion().AsString(), "1.4.2");
    EXPECT_EQ(provider_->savedNames, std::vector<std::string>{"2025-1-2-3-4-5"});
    // The new save is stored but not loaded; a caller who wants to use it has to call Load.
    EXPECT_EQ(service_.GetCurrentSave(), nullptr);
    EXPECT_TRUE(changes_.empty());
    // The stamps are changes: the next Save writes it again.
    EXPECT_NE(created->DirtyCount(), 0);
    EXPECT_THROW(service_.CreateNew("2025-1-2-3-4-5"), SaveAlreadyExistsException);

    // This failure is not a SaveFailedException, but CreateNew turns it into one and keeps the
    // original text in the message.
    provider_->failOther = {"9"};
    try {
        service_.CreateNew("9");
        FAIL() << "created";
    } catch (const SaveFailedException& error) {
        EXPECT_NE(error.Message().find("Exception was thrown while saving a newly created save on device."),
                  std::string::npos);
        EXPECT_NE(error.Message().find("injected failure saving 9"), std::string::npos);
    }
    // Only the first save is listed: a save whose first write fails is not added.
    EXPECT_EQ(service_.GetSaves().size(), 1U);
}

TEST_F(LocalStorageServiceTest, LoadUnloadAndRemoveTellTheCurrentSave) {
    PutSave("1", 1);
    PutSave("2", 2);
    service_.FetchSaves();
    EXPECT_THROW(service_.Load("3"), SaveNotFoundException);
    service_.Load("1");
    // Loading the save that is already current is told again, hence the two notices for "1" below.
    service_.Load("1");
    // Removing a save that is not current leaves the current one alone and tells nothing.
    service_.Remove("2");
    EXPECT_EQ(service_.GetCurrentSave()->Name(), "1");
    // Removing the current save also unloads it, which gives the "(none)" notice.
    service_.Remove("1");
    EXPECT_EQ(service_.GetCurrentSave(), nullptr);
    service_.UnloadCurrent(); // nothing current: nothing told
    EXPECT_EQ(changes_, (std::vector<std::string>{"1", "1", "(none)"}));
    EXPECT_EQ(provider_->removedNames, (std::vector<std::string>{"2", "1"}));
    EXPECT_THROW(service_.Remove("1"), SaveNotFoundException);
}

TEST_F(LocalStorageServiceTest, AFailedRemoveLeavesTheSave) {
    PutSave("1", 1);
    service_.FetchSaves();
    service_.Load("1");
    provider_->Remove(service_.GetCurrentSave()); // gone from storage behind the service's back
    EXPECT_THROW(service_.Remove("1"), SaveNotFoundException);
    // The service still lists the save when the removal fails, and the exception leaves before the
    // list or the current save is touched.
    EXPECT_EQ(service_.GetSaves().size(), 1U);
    EXPECT_EQ(service_.GetCurrentSave()->Name(), "1");
}

TEST_F(LocalStorageServiceTest, KeyValueCallsNeedACurrentSave) {
    PutSave("1", 1);
    service_.FetchSaves();
    EXPECT_THROW(service_.SetInt("coins", 1), NoCurrentSaveException);
    // Reading needs a current save as well: it throws instead of returning a default.
    EXPECT_THROW(service_.GetInt("coins"), NoCurrentSaveException);
    EXPECT_THROW(service_.Clear(), NoCurrentSaveException);
    // The refused calls changed no record, not even the only one there is.
    EXPECT_EQ(service_.GetSaves()[0]->DirtyCount(), 0);
    service_.Load("1");
    service_.SetString("name", "x");
    // The current save is the record in the list itself, so the change shows there.
    EXPECT_EQ(service_.GetSaves()[0]->GetString("name"), "x");
}

TEST_F(LocalStorageServiceTest, WritingWaitsForAFetchThatSucceeds) {
    PutSave("1", 1);
    EXPECT_THROW(service_.CreateNew("2"), SavesNotFetchedException);
    EXPECT_THROW(service_.Save(), SavesNotFetchedException);
    service_.FetchSaves();
    service_.Load("1");
    service_.SetInt("coins", 1);
    // The earlier fetch succeeded, but a later failure takes that state back, and writing is
    // blocked again even though "1" has a change waiting.
    provider_->failFetch = true;
    EXPECT_THROW(service_.FetchSaves(), SavesFetchFailedException);
    EXPECT_FALSE(service_.HasFetched());
    // No new save covers the ones that could not be read.
    EXPECT_THROW(service_.CreateNew("2"), SavesNotFetchedException);
    EXPECT_THROW(service_.Save(), SavesNotFetchedException);
    // The refusals come before the provider is asked to write anything.
    EXPECT_TRUE(provider_->savedNames.empty());
    provider_->failFetch = false;
    service_.FetchSaves();
    service_.CreateNew("2");
    // CreateNew writes its own save alone, and no Save has run since the fetch.
    EXPECT_EQ(provider_->savedNames, std::vector<std::string>{"2"});
}

} // namespace
} // namespace Ostrel
