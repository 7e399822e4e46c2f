/*
 * Checks the in-memory save record, which keeps one map per value type and counts changes so that
 * its users can tell whether it needs saving. Sets and removals raise the count, while reads and a
 * new change tag do not. Version and date metadata are stored as ordinary entries under reserved
 * keys, so they count as changes too. The last test covers the helpers that stamp this metadata on
 * a record and build a save name from a date.
 */
#include "Sources/Features/Saves/Data/DictionarySave.h"

#include "Sources/Features/Saves/Data/SaveConsts.h"
#include "Sources/Features/Saves/Utils/SaveUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ostrel {
namespace {

TEST(DictionarySave, CountsEachSetAndEachRemovalFromAMap) {
    DictionarySave save("u", "s");
    EXPECT_EQ(save.DirtyCount(), 0);
    save.SetInt("k", 1);
    EXPECT_EQ(save.DirtyCount(), 1);
    save.DeleteKey("k");
    EXPECT_EQ(save.DirtyCount(), 2);
    // The key is already gone from every map, so nothing is removed and the count stays at 2.
    save.DeleteKey("k");
    EXPECT_EQ(save.DirtyCount(), 2);
    // Clear counts as one change even though the maps are already empty here, which takes the
    // count from 2 to 3.
    save.Clear();
    EXPECT_EQ(save.DirtyCount(), 3);
    save.ResetDirtyCount();
    EXPECT_EQ(save.DirtyCount(), 0);
}

TEST(DictionarySave, OneKeyHoldsAValuePerType) {
    DictionarySave save("u", "s");
    save.SetInt("k", 1);
    save.SetString("k", "x");
    EXPECT_TRUE(save.HasKey("k"));
    EXPECT_EQ(save.GetInt("k"), 1);
    EXPECT_EQ(save.GetString("k"), "x");
    EXPECT_EQ(std::get<std::string>(save.GetAllKeyValuePairs().at("k")), "x"); // the later type wins
    save.DeleteKey("k");
    EXPECT_FALSE(save.HasKey("k"));
    // Two sets plus two removals: DeleteKey takes the key out of both the int map and the string
    // map, and each counts.
    EXPECT_EQ(save.DirtyCount(), 4);
}

// The insertion orders are ascending, descending and mixed, so the result must not depend on keys
// arriving sorted.
TEST(DictionarySave, KeysSetInAnyOrderAreHeldOnceAndReplaced) {
    const std::vector<std::vector<std::string>> orders = {
        {"a", "b", "c", "d"}, {"d", "c", "b", "a"}, {"b", "d", "a", "c"}};
    for (const auto& order : orders) {
        DictionarySave save("u", "s");
        for (std::size_t i = 0; i < order.size(); ++i) {
            save.SetInt(order[i], static_cast<std::int32_t>(i));
        }
        // The last key, one inside, one after all and one before all.
        save.SetInt("d", 40);
        // Replacing "b" must change the value in place; a second entry for the key would make the
        // size check below fail.
        save.SetInt("b", 20);
        save.SetInt("e", 50);
        // The empty string is a valid key and sorts before all others.
        save.SetInt("", 0);
        const auto& ints = save.GetAllSaveEntries().IntEntries;
        const std::vector<std::string> keys = {"", "a", "b", "c", "d", "e"};
        ASSERT_EQ(ints.size(), keys.size());
        EXPECT_TRUE(std::equal(ints.begin(), ints.end(), keys.begin(),
                               [](const auto& entry, const std::string& key) { return entry.first == key; }));
        EXPECT_EQ(save.GetInt("d"), 40);
        EXPECT_EQ(save.GetInt("b"), 20);
        // Four sets from the loop and four after it. Replacing a value counts just as adding one
        // does.
        EXPECT_EQ(save.DirtyCount(), 8);
    }
}

TEST(DictionarySave, GetsWithoutAValueGiveTheDefaults) {
    DictionarySave save("u", "s");
    EXPECT_FALSE(save.GetBool("k"));
    EXPECT_TRUE(save.GetBool("k", true));
    EXPECT_EQ(save.GetLong("k", -3), -3);
    EXPECT_EQ(save.GetString("k"), "");
    EXPECT_EQ(save.GetDate("k"), DateTimeOffset{});
    // A read that falls back to its default must not create an entry or mark the record as
    // changed.
    EXPECT_EQ(save.DirtyCount(), 0);
}

TEST(DictionarySave, ChangeTagIsNotAChangeButVersionsAre) {
    DictionarySave save("u", "s");
    save.ChangeTag("tag");
    EXPECT_EQ(save.DirtyCount(), 0);
    EXPECT_EQ(save.ChangeTag(), "tag");
    save.CreationVersion(Version(1, 2, 3));
    EXPECT_EQ(save.DirtyCount(), 1);
    // The version is held as plain text under its key, so it can be read like any other string
    // entry.
    EXPECT_EQ(save.GetString(SaveConsts::CreationVersionKey), "1.2.3");
    // 1 * 10000 + 2 * 100 + 3 = 10203.
    EXPECT_EQ(save.CreationVersion().AsInteger(), 10203);
}

TEST(DictionarySave, MetadataDefaultsAndBadStoredVersion) {
    DictionarySave save("u", "s");
    EXPECT_EQ(save.LastModificationVersion().AsString(), "0.0.0");
    EXPECT_EQ(save.CreationDateTime(), DateTimeOffset{});
    // A version that is absent reads as 0.0.0, but one that is present and malformed throws
    // instead of passing for the default.
    save.SetString(SaveConsts::LastModificationVersionKey, "garbage");
    EXPECT_THROW(save.LastModificationVersion(), std::invalid_argument);
}

TEST(DictionarySave, CloneCopiesValuesWithACountOfZero) {
    DictionarySave source("u", "s");
    for (int i = 0; i < 5; ++i) {
        source.SetInt("k" + std::to_string(i), i);
    }
    const auto clone = source.Clone();
    EXPECT_EQ(clone->DirtyCount(), 0);
    EXPECT_EQ(clone->User(), "u");
    EXPECT_EQ(clone->Name(), "s");
    EXPECT_EQ(clone->GetInt("k4"), 4);
    // Changing one existing value and adding a new one shows that the clone shares no map with its
    // source.
    clone->SetInt("k4", 40);
    clone->SetBool("new", true);
    EXPECT_EQ(source.GetInt("k4"), 4);
    EXPECT_FALSE(source.HasKey("new"));
    // The five sets from the loop: cloning resets the count of the copy, not that of the source.
    EXPECT_EQ(source.DirtyCount(), 5);
}

TEST(DictionarySave, EntriesAreViewsOfTheLiveMaps) {
    DictionarySave save("u", "s");
    // Taken before the value is set, so finding it afterwards proves that the entries refer to the
    // record's maps. They must not be used after the record is destroyed.
    const SaveEntries entries = save.GetAllSaveEntries();
    save.SetDouble("d", 1.5);
    EXPECT_EQ(entries.DoubleEntries.at("d"), 1.5);
}

TEST(SaveUtils, StampsVersionAndDateAndNamesSaves) {
    DictionarySave save("u", "s");
    const auto now = DateTimeOffset::FromParts(2024, 3, 5, 9, 7, 2, 120);
    // The version is picked out of the surrounding text, leaving 1.4.2. "v2" further down has no
    // three-part version to find and is refused.
    SaveUtils::SetSaveCreationInfo(save, "build 1.4.2-rc", now);
    EXPECT_EQ(save.CreationVersion().AsString(), "1.4.2");
    EXPECT_EQ(save.CreationDateTime(), now);
    SaveUtils::UpdateLastModificationMetaData(save, "2.0.0", now);
    EXPECT_EQ(save.LastModificationVersion().AsString(), "2.0.0");
    EXPECT_THROW(SaveUtils::UpdateLastModificationMetaData(save, "v2", now), std::invalid_argument);
    // The parts are joined without zero padding, and the offset of 120 minutes does not appear in
    // the name.
    EXPECT_EQ(SaveUtils::CreateSaveName(now), "2024-3-5-9-7-2");
}

} // namespace
} // namespace Ostrel
