/*
 * Runs the cloud storage service against two fake providers, one for the cloud and one for this
 * device, with a fixed clock. A test usually seeds the fakes, calls FetchSaves to pair the copies
 * by name and reconcile them, loads a save, changes it and saves. It then checks what each fake
 * has stored, which names were written and what was logged. A second service over the same fakes
 * plays the part of a restart, so whatever it knows must have come from the stored saves. Loading
 * and writing depend on a fetch having succeeded first.
 */
#include "Sources/Features/Saves/Services/CloudStorageService.h"

#include "Engine/Core/Log.h"
#include "Sources/Features/Saves/Data/SaveConsts.h"
#include "Sources/Features/Saves/Exceptions/MultiSaveErrors.h"
#include "Tests/Sources/Features/Saves/FakeStorageProvider.h"

#include <gtest/gtest.h>

namespace Ostrel {
namespace {

constexpr const char* kUser = "DummyUserId";

class CloudStorageServiceTest : public ::testing::Test {
protected:
    // service_ is already built when this body runs, so the sink records only what is logged from
    // here on.
    CloudStorageServiceTest() { log_.AddSink(records_); }

    void PutCloud(const std::string& name, int coins, const std::string& tag) {
        auto save = std::make_shared<DictionarySave>(kUser, name);
        save->SetInt("coins", coins);
        save->ChangeTag(tag);
        cloud_->Put(save);
    }
    // lastSynced is the cloud tag this copy last agreed with, and an empty one means it was never
    // synced. localDirtyCount above 0 means it has changes the cloud has not received. Both are
    // plain keys in the save, as they would be after a restart.
    void PutLocal(const std::string& name, int coins, const std::string& lastSynced, int localDirtyCount) {
        auto save = std::make_shared<DictionarySave>(kUser, name);
        save->SetInt("coins", coins);
        save->SetString(SaveConsts::LocalLastSyncedChangeTagKey, lastSynced);
        save->SetInt(SaveConsts::LocalDirtyCountKey, localDirtyCount);
        local_->Put(save);
    }
    // Returns the service's own pair, not a copy, so a change made through it is seen by the
    // service. Gives null for an unknown name.
    std::shared_ptr<CloudSave> Pair(const std::string& name) {
        for (const auto& pair : service_.GetCloudSaves()) {
            if (pair->Name() == name) {
                return pair;
            }
        }
        return nullptr;
    }
    // Clears only the lists of written names; the stored saves stay.
    void ForgetWrites() {
        cloud_->savedNames.clear();
        local_->savedNames.clear();
    }

    std::shared_ptr<test::FakeStorageProvider> cloud_ = std::make_shared<test::FakeStorageProvider>("cloud-");
    std::shared_ptr<test::FakeStorageProvider> local_ = std::make_shared<test::FakeStorageProvider>("local-");
    std::shared_ptr<test::FixedUserProvider> users_ = std::make_shared<test::FixedUserProvider>();
    engine::Log log_;
    std::shared_ptr<engine::RecordingLogSink> records_ = std::make_shared<engine::RecordingLogSink>();
    DateTimeOffset now_ = DateTimeOffset::FromParts(2025, 1, 2, 3, 4, 5);
    // Declared last because it is built from the members above. The lambda reads now_ at the time
    // of each call.
    CloudStorageService service_{cloud_,
                                 local_,
                                 users_,
                                 std::make_shared<CloudSaveConflictResolver>(),
                                 SaveStamp{"2.0.1", [this] { return now_; }},
                                 log_};
};

TEST_F(CloudStorageServiceTest, AFetchCopiesASaveKnownOnOneSideOnlyToTheOther) {
    PutLocal("1", 10, "", 0);
    PutCloud("2", 20, "c");
    service_.FetchSaves();
    ASSERT_NE(cloud_->Stored("1"), nullptr);
    EXPECT_EQ(cloud_->Stored("1")->GetInt("coins"), 10);
    ASSERT_NE(local_->Stored("2"), nullptr);
    EXPECT_EQ(local_->Stored("2")->GetInt("coins"), 20);
    for (const char* name : {"1", "2"}) {
        const auto pair = Pair(name);
        EXPECT_EQ(pair->GetStatus(), CloudSave::Status::Okay) << name;
        // Equal tags and a zero count are what the next fetch takes as agreement, so neither save
        // would be copied again.
        EXPECT_EQ(pair->LocalLastSyncedChangeTag(), pair->CloudChangeTag()) << name;
        EXPECT_EQ(pair->LocalDirtyCount(), 0) << name;
    }
}

TEST_F(CloudStorageServiceTest, BothCopiesAreBroughtIntoAgreementByTheirTags) {
    struct Case {
        const char* what;
        const char* lastSynced;
        int localDirtyCount;
        int expectedCoins; // what the pair reads afterwards
        bool cloudWritten;
        bool localWritten;
        bool conflicted;
    };
    // The cloud always holds 2 coins under tag "c" and the local copy 1. A last synced tag other
    // than "c" means the cloud moved, and a count above 0 means this device did. In the first row
    // the coins differ, yet nothing is written: tags and counts decide, not contents. In the
    // second, 1 goes up and the local copy is written too, to record the new sync state. In the
    // third, 2 comes down. In the fourth, both moved, so neither side is written and the pair goes
    // on reading the local 1.
    const Case cases[] = {
        {"in agreement", "c", 0, 1, false, false, false},
        {"changed here", "c", 2, 1, true, true, false},
        {"changed in the cloud", "old", 0, 2, false, true, false},
        {"changed on both sides", "old", 2, 1, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New fakes for each case keep stored saves and written names from leaking into the next
        // one. service_ still holds the first pair of fakes, so the loop uses its own service.
        cloud_ = std::make_shared<test::FakeStorageProvider>("cloud-");
        local_ = std::make_shared<test::FakeStorageProvider>("local-");
        CloudStorageService fresh(cloud_, local_, users_, std::make_shared<CloudSaveConflictResolver>(),
                                  SaveStamp{"2.0.1", [this] { return now_; }}, log_);
        PutCloud("1", 2, "c");
        PutLocal("1", 1, c.lastSynced, c.localDirtyCount);
        fresh.FetchSaves();
        const auto pair = fresh.GetCloudSaves().at(0);
        EXPECT_EQ(pair->GetInt("coins"), c.expectedCoins);
        EXPECT_EQ(!cloud_->savedNames.empty(), c.cloudWritten);
        EXPECT_EQ(!local_->savedNames.empty(), c.localWritten);
        EXPECT_EQ(pair->IsConflicted, c.conflicted);
        if (c.cloudWritten) {
            EXPECT_EQ(cloud_->Stored("1")->GetInt("coins"), 1);
        }
    }
}

TEST_F(CloudStorageServiceTest, AConflictedPairWritesOnlyItsLocalCopy) {
    PutCloud("1", 2, "c");
    // The tag "old" differs from the cloud's "c" and two local changes are unsynced, so both sides
    // have moved.
    PutLocal("1", 1, "old", 2);
    service_.FetchSaves();
    EXPECT_TRUE(records_->Contains("save '1' changed on this device and in the cloud"));
    service_.Load("1");
    service_.SetInt("coins", 3);
    service_.Save();
    // The list was not cleared after the fetch, so this shows that neither the fetch nor Save
    // wrote to the cloud.
    EXPECT_TRUE(cloud_->savedNames.empty());
    EXPECT_EQ(local_->savedNames, std::vector<std::string>{"1"});
    EXPECT_EQ(local_->Stored("1")->GetInt("coins"), 3);
    EXPECT_EQ(cloud_->Stored("1")->GetInt("coins"), 2);
    EXPECT_TRUE(records_->Contains("save '1' is conflicted; only its local copy is written"));
}

TEST_F(CloudStorageServiceTest, ANewSaveStartsSyncedSoTheNextFetchCopiesNothing) {
    service_.FetchSaves();
    const auto created = std::static_pointer_cast<CloudSave>(service_.CreateNew("7"));
    EXPECT_EQ(created->CreationVersion().AsString(), "2.0.1");
    EXPECT_EQ(created->LocalLastSyncedChangeTag(), created->CloudChangeTag());
    // The fake cloud gives out the tag when it stores the save. The stored local copy must end up
    // with the same tag as its last synced one, so the cloud's answer has to be known before the
    // local copy is finally written.
    EXPECT_EQ(cloud_->Stored("7")->GetString(SaveConsts::ChangeTagKey), "cloud-1");
    EXPECT_EQ(local_->Stored("7")->GetString(SaveConsts::LocalLastSyncedChangeTagKey), "cloud-1");
    // Creating a save does not load it.
    EXPECT_EQ(service_.GetCurrentSave(), nullptr);
    EXPECT_THROW(service_.CreateNew("7"), SaveAlreadyExistsException);

    CloudStorageService restarted(cloud_, local_, users_, std::make_shared<CloudSaveConflictResolver>(),
                                  SaveStamp{"2.0.1", [this] { return now_; }}, log_);
    // CreateNew has already written to both fakes; without this the checks below would count those
    // writes as the fetch's.
    ForgetWrites();
    restarted.FetchSaves();
    EXPECT_TRUE(cloud_->savedNames.empty());
    EXPECT_TRUE(local_->savedNames.empty());
}

TEST_F(CloudStorageServiceTest, AFailedCloudWriteLeavesThePairUnsyncedForTheNextFetch) {
    PutCloud("1", 1, "c");
    PutLocal("1", 1, "c", 0);
    service_.FetchSaves();
    service_.Load("1");
    service_.SetInt("coins", 5);
    cloud_->failSaveFailed = {"1"};
    service_.Save(); // completes: the local copy is written
    const auto pair = Pair("1");
    // The in-memory count is cleared because the local write succeeded. What the cloud still lacks
    // is remembered in the stored local copy instead, under LocalDirtyCountKey.
    EXPECT_EQ(pair->DirtyCount(), 0);
    EXPECT_EQ(local_->Stored("1")->GetInt("coins"), 5);
    // The synced tag stays at "c", which is also the cloud's tag. Together with a count above 0,
    // that makes the next fetch read the pair as changed on this device only. A newer tag here
    // would look like a cloud change.
    EXPECT_EQ(local_->Stored("1")->GetString(SaveConsts::LocalLastSyncedChangeTagKey), "c");
    EXPECT_GT(local_->Stored("1")->GetInt(SaveConsts::LocalDirtyCountKey), 0);
    EXPECT_EQ(cloud_->Stored("1")->GetInt("coins"), 1);
    EXPECT_TRUE(records_->Contains("the pair stays unsynced"));

    // The next fetch copies the local copy up, never the cloud's over it.
    cloud_->failSaveFailed.clear();
    CloudStorageService restarted(cloud_, local_, users_, std::make_shared<CloudSaveConflictResolver>(),
                                  SaveStamp{"2.0.1", [this] { return now_; }}, log_);
    // The new service has no memory of the failed write, so the stored tag and count alone make it
    // push 5 up. The count then returns to 0.
    restarted.FetchSaves();
    EXPECT_EQ(cloud_->Stored("1")->GetInt("coins"), 5);
    EXPECT_EQ(local_->Stored("1")->GetInt("coins"), 5);
    EXPECT_EQ(local_->Stored("1")->GetInt(SaveConsts::LocalDirtyCountKey), 0);
}

TEST_F(CloudStorageServiceTest, AFailedLocalWriteFailsSaveAndIsRetried) {
    PutCloud("1", 1, "c");
    PutLocal("1", 1, "c", 0);
    service_.FetchSaves();
    service_.Load("1");
    service_.SetInt("coins", 5);
    // A failure on the local side is not absorbed as a cloud failure is: Save throws, with one
    // inner exception for the one save that failed.
    local_->failOther = {"1"};
    try {
        service_.Save();
        FAIL() << "saved";
    } catch (const AggregateSaveException& error) {
        EXPECT_STREQ(error.what(), "Couldn't save one or more saves.");
        EXPECT_EQ(error.InnerExceptions().size(), 1U);
    }
    // The count must survive the failure, since it is what marks the pair as still to be written.
    // The second Save gets no new change and has to find it this way.
    EXPECT_NE(Pair("1")->DirtyCount(), 0);
    local_->failOther.clear();
    service_.Save();
    EXPECT_EQ(local_->Stored("1")->GetInt("coins"), 5);
    EXPECT_EQ(Pair("1")->DirtyCount(), 0);
}

TEST_F(CloudStorageServiceTest, TheLatestSavePrefersOneWithALocalCopy) {
    PutLocal("1", 1, "", 0);
    PutLocal("2", 2, "", 0);
    service_.FetchSaves();
    // The fetch has copied both saves up, so each pair starts with two copies. The dates are set
    // on the pairs directly to make "2" the later one.
    Pair("1")->LastModificationDateTime(DateTimeOffset::FromParts(2024, 1, 1, 0, 0, 0));
    Pair("2")->LastModificationDateTime(DateTimeOffset::FromParts(2024, 6, 1, 0, 0, 0));
    EXPECT_EQ(service_.GetLatestSave()->Name(), "2");
    Pair("2")->Local(nullptr); // known in the cloud only
    // "1" is returned although it is five months older: having a local copy counts before the
    // date.
    EXPECT_EQ(service_.GetLatestSave()->Name(), "1");
}

TEST_F(CloudStorageServiceTest, AnUnreachableCloudLeavesLocalPlay) {
    PutLocal("1", 1, "", 0);
    cloud_->failFetch = true;
    service_.FetchSaves(); // does not throw
    EXPECT_FALSE(service_.IsCloudReachable());
    EXPECT_TRUE(records_->Contains("the cloud saves could not be fetched"));
    EXPECT_TRUE(cloud_->savedNames.empty());
    EXPECT_TRUE(local_->savedNames.empty()); // copying nothing

    service_.Load("1");
    service_.SetInt("coins", 4);
    service_.Save();
    // A save can be created while the cloud is away. Save wrote "1" first and this writes "2",
    // which is the order the list below expects.
    service_.CreateNew("2");
    EXPECT_TRUE(cloud_->savedNames.empty());
    EXPECT_EQ(local_->savedNames, (std::vector<std::string>{"1", "2"}));
    EXPECT_GT(local_->Stored("1")->GetInt(SaveConsts::LocalDirtyCountKey), 0);

    // Once the cloud is reached, both are copied up.
    cloud_->failFetch = false;
    // The same service fetches again without a restart. The cloud has neither name, so both count
    // as known on this device only and are copied up.
    service_.FetchSaves();
    EXPECT_TRUE(service_.IsCloudReachable());
    ASSERT_NE(cloud_->Stored("1"), nullptr);
    EXPECT_EQ(cloud_->Stored("1")->GetInt("coins"), 4);
    EXPECT_NE(cloud_->Stored("2"), nullptr);
}

TEST_F(CloudStorageServiceTest, LocalSavesThatCannotBeFetchedFailTheFetchAndBlockWriting) {
    local_->failFetch = true;
    try {
        // Unlike a cloud failure, a local one makes the fetch throw, and the service stays in its
        // unfetched state. Save and CreateNew then refuse to run.
        service_.FetchSaves();
        FAIL() << "fetched";
    } catch (const SavesFetchFailedException& error) {
        EXPECT_NE(error.Message().find("Local saves fetch failed."), std::string::npos);
    }
    EXPECT_THROW(service_.Save(), SavesNotFetchedException);
    EXPECT_THROW(service_.CreateNew("1"), SavesNotFetchedException);
}

TEST_F(CloudStorageServiceTest, KeyValueCallsActOnTheCurrentPair) {
    PutCloud("1", 1, "c");
    PutLocal("1", 1, "c", 0);
    service_.FetchSaves();
    // A successful fetch picks no current save, so a write before Load throws.
    EXPECT_THROW(service_.SetInt("coins", 2), NoCurrentSaveException);
    service_.Load("1");
    service_.SetInt("coins", 2);
    // The value is in both copies at once, before any Save.
    EXPECT_EQ(Pair("1")->Cloud()->GetInt("coins"), 2);
    EXPECT_EQ(Pair("1")->Local()->GetInt("coins"), 2);
    service_.Clear();
    EXPECT_FALSE(Pair("1")->Cloud()->HasKey("coins"));
    EXPECT_FALSE(Pair("1")->Local()->HasKey("coins"));
    EXPECT_THROW(service_.Load("9"), SaveNotFoundException);
}

TEST_F(CloudStorageServiceTest, RemoveDeletesBothCopiesAndUnloadsIt) {
    PutCloud("1", 1, "c");
    PutLocal("1", 1, "c", 0);
    service_.FetchSaves();
    service_.Load("1");
    // The save is removed while it is the current one. Both stores are emptied without a Save
    // call, and the name leaves the service's list, which is why a second Remove throws.
    service_.Remove("1");
    EXPECT_EQ(cloud_->Stored("1"), nullptr);
    EXPECT_EQ(local_->Stored("1"), nullptr);
    EXPECT_EQ(service_.GetCurrentSave(), nullptr);
    EXPECT_TRUE(service_.GetSaves().empty());
    EXPECT_THROW(service_.Remove("1"), SaveNotFoundException);
}

} // namespace
} // namespace Ostrel
