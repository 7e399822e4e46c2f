/*
 * Checks how one CloudSave stands in front of two in-memory copies of the same save, one for the
 * cloud and one for this device. The tests keep pointers to both copies, change one directly and
 * then look at what the wrapper reports, or write through the wrapper and look at each copy.
 * Values are read from the local copy first, while dates and change tags come from the cloud copy
 * first. The sync bookkeeping goes to the local copy alone, and either copy may be absent.
 */
#include "Sources/Features/Saves/Services/CloudSave.h"

#include "Sources/Features/Saves/Data/DictionarySave.h"
#include "Sources/Features/Saves/Data/SaveConsts.h"

#include <gtest/gtest.h>

namespace Ostrel {
namespace {

// save is built from cloud and local, so it must be declared after them. It shares them, which
// lets a test change one side without the wrapper.
struct Pair {
    std::shared_ptr<DictionarySave> cloud = std::make_shared<DictionarySave>("u", "1");
    std::shared_ptr<DictionarySave> local = std::make_shared<DictionarySave>("u", "1");
    CloudSave save{"u", "1", cloud, local};
};

TEST(CloudSave, ReadsComeFromTheLocalCopyAndWritesGoToBoth) {
    Pair pair;
    pair.cloud->SetInt("coins", 1);
    pair.local->SetInt("coins", 2);
    EXPECT_EQ(pair.save.GetInt("coins"), 2);
    pair.save.SetString("name", "x");
    EXPECT_EQ(pair.cloud->GetString("name"), "x");
    EXPECT_EQ(pair.local->GetString("name"), "x");
    pair.save.DeleteKey("coins");
    EXPECT_FALSE(pair.cloud->HasKey("coins"));
    EXPECT_FALSE(pair.local->HasKey("coins"));
    // Clear empties both copies, so nothing cleared comes back from the cloud.
    pair.save.Clear();
    EXPECT_FALSE(pair.cloud->HasKey("name"));
    EXPECT_FALSE(pair.local->HasKey("name"));
}

TEST(CloudSave, CountsMetadataAndTagsFollowTheirCopies) {
    Pair pair;
    pair.local->SetInt("a", 1);
    pair.local->SetInt("b", 1);
    pair.cloud->SetInt("a", 1);
    // The local copy has two changes and the cloud copy one; the pair reports 2, not the sum of 3.
    EXPECT_EQ(pair.save.DirtyCount(), 2);
    pair.save.ResetDirtyCount();
    EXPECT_EQ(pair.cloud->DirtyCount() + pair.local->DirtyCount(), 0);

    pair.local->LastModificationDateTime(DateTimeOffset::FromParts(2024, 1, 1, 0, 0, 0));
    EXPECT_EQ(pair.save.LastModificationDateTime(), DateTimeOffset{}); // the cloud copy's
    pair.save.CreationVersion(Version(1, 2, 3));
    EXPECT_EQ(pair.cloud->CreationVersion().AsString(), "1.2.3");
    EXPECT_EQ(pair.local->CreationVersion().AsString(), "1.2.3");

    pair.local->ChangeTag("local-tag");
    EXPECT_EQ(pair.save.ChangeTag(), "local-tag"); // the cloud copy has none
    pair.cloud->ChangeTag("cloud-tag");
    EXPECT_EQ(pair.save.ChangeTag(), "cloud-tag");
    EXPECT_EQ(pair.save.CloudChangeTag(), "cloud-tag");

    // The two values are stored as ordinary keys of the local copy, so they are saved along with
    // it and stay off the cloud copy.
    pair.save.LocalDirtyCount(3);
    pair.save.LocalLastSyncedChangeTag("synced");
    EXPECT_EQ(pair.local->GetInt(SaveConsts::LocalDirtyCountKey), 3);
    EXPECT_EQ(pair.local->GetString(SaveConsts::LocalLastSyncedChangeTagKey), "synced");
    EXPECT_FALSE(pair.cloud->HasKey(SaveConsts::LocalDirtyCountKey));
}

TEST(CloudSave, StatusCloneAndAMissingCopy) {
    Pair pair;
    pair.save.IsConflicted = true;
    pair.local->SetInt("coins", 5);
    // The clone has copies of its own and carries the values over, but it starts without the
    // conflict mark and with no dirty changes, although the source has both.
    const auto copy = std::static_pointer_cast<CloudSave>(pair.save.Clone());
    EXPECT_FALSE(copy->IsConflicted);
    EXPECT_EQ(copy->GetInt("coins"), 5);
    EXPECT_NE(copy->Local(), pair.save.Local());
    EXPECT_EQ(copy->DirtyCount(), 0);

    // IsConflicted is still true here: the status tells only which copies are present.
    EXPECT_EQ(pair.save.GetStatus(), CloudSave::Status::Okay);
    pair.save.Local(nullptr);
    EXPECT_EQ(pair.save.GetStatus(), CloudSave::Status::CloudOnly);
    pair.save.SetInt("coins", 6); // only the present copy
    // With no local copy, reads fall back to the cloud copy.
    EXPECT_EQ(pair.save.GetInt("coins"), 6);
    pair.save.Cloud(nullptr);
    EXPECT_EQ(pair.save.GetStatus(), CloudSave::Status::Empty);
    // With neither copy left, reads give the caller's default instead of failing.
    EXPECT_EQ(pair.save.GetInt("coins", -1), -1);
    EXPECT_TRUE(pair.save.GetAllSaveEntries().IntEntries.empty());
    pair.save.Local(pair.local);
    EXPECT_EQ(pair.save.GetStatus(), CloudSave::Status::LocalOnly);
}

} // namespace
} // namespace Ostrel
