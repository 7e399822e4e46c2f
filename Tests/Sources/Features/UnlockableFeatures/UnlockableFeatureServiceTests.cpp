/*
 * Checks when game features open as the player advances. Progress() records the furthest unlocked
 * zone and level, LoadZone() marks the zone being played, and the service compares the progress
 * with the feature rows given to Init(). Both calls are needed for an ordinary answer, since
 * without a loaded zone everything but Empty stays locked.
 */
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Levels/LevelTypes.h"
#include "Sources/Features/UnlockableFeatures/Services/UnlockableFeatureService.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Ostrel {
namespace {

// Three zones of four levels; Duck opens at level 5, Merge at 2, UltimateAttack has no row.
class UnlockableFeatureServiceTest : public ::testing::Test {
protected:
    UnlockableFeatureServiceTest() {
        for (int z = 0; z < 3; ++z) {
            auto zone = std::make_shared<ZoneConfig>();
            for (int l = 0; l < 4; ++l)
                zone->levels.push_back(std::make_shared<LevelConfig>());
            track_->zones.push_back(zone);
        }
        // Duck has two rows on purpose, with levels 5 and 1, to show which one is used.
        config_.features = {{UnlockableFeatureType::Duck, 5, "", "Duck", ""},
                            {UnlockableFeatureType::Merge, 2, "", "Merge", ""},
                            {UnlockableFeatureType::Duck, 1, "", "second row, never read", ""}};
        service_.Init(config_);
    }

    // Sets progress from indices that start at 0. The first call creates the entity with its zone
    // list; later calls replace the values on the same entity, so there is never a second record
    // of progress.
    void Progress(int zone, int level) {
        if (entity_ == nullptr) {
            entity_ = contexts_.meta().CreateEntity();
            entity_->AddZoneList(ZoneListType::Default, track_);
        }
        const auto& zoneConfig = track_->zones[static_cast<std::size_t>(zone)];
        entity_->ReplaceMaxUnlockedZone(zoneConfig, zone);
        entity_->ReplaceMaxUnlockedLevel(zoneConfig->levels[static_cast<std::size_t>(level)], level);
    }
    // Sets the loaded zone together with its track, and leaves the progress untouched.
    void LoadZone(int zone) {
        contexts_.meta().ReplaceLoadedZone(track_->zones[static_cast<std::size_t>(zone)], zone, track_);
    }

    Contexts contexts_;
    std::shared_ptr<ZoneList> track_ = std::make_shared<ZoneList>();
    UnlockableFeaturesConfig config_;
    UnlockableFeatureService service_{contexts_};
    // Null until the first Progress() call; the entity belongs to contexts_.
    MetaEntity* entity_ = nullptr;
};

TEST_F(UnlockableFeatureServiceTest, AFeatureOpensAtItsLevelNumber) {
    struct Case {
        int zone, level; // furthest unlocked
        bool duck;
    };
    // Level 4 is zone 0's last; the first level of zone 1 is number 5.
    for (const Case& c : {Case{0, 3, false}, Case{1, 0, true}, Case{2, 1, true}}) {
        // Level numbers start at 1 and run on across zones: zone 2, level 1 is 2 * 4 + 1 + 1 = 10,
        // well past Duck's 5.
        Progress(c.zone, c.level);
        LoadZone(0); // a replay of an earlier zone keeps what progress reached
        EXPECT_EQ(service_.IsFeatureUnlocked(UnlockableFeatureType::Duck), c.duck)
            << c.zone << "/" << c.level;
    }
}

TEST_F(UnlockableFeatureServiceTest, EmptyIsOpenAndEverythingElseLockedBeforeAZoneLoads) {
    // Progress is at number 12, beyond both rows, so the missing LoadZone() call is what keeps
    // Merge and Duck locked.
    Progress(2, 3);
    EXPECT_TRUE(service_.IsFeatureUnlocked(UnlockableFeatureType::Empty));
    EXPECT_FALSE(service_.IsFeatureUnlocked(UnlockableFeatureType::Merge));
    EXPECT_FALSE(service_.IsFeatureUnlocked(UnlockableFeatureType::Duck));
}

TEST_F(UnlockableFeatureServiceTest, ADummyTrackOpensEveryFeature) {
    track_->isDummy = true;
    // Progress is only at number 1, below Duck's level, and UltimateAttack has no row at all, so
    // the dummy flag alone can open them.
    Progress(0, 0);
    LoadZone(0);
    EXPECT_TRUE(service_.IsFeatureUnlocked(UnlockableFeatureType::Duck));
    EXPECT_TRUE(service_.IsFeatureUnlocked(UnlockableFeatureType::UltimateAttack));
}

TEST_F(UnlockableFeatureServiceTest, ATypeWithoutARowIsLockedAtLevelZero) {
    Progress(2, 3);
    LoadZone(2);
    EXPECT_FALSE(service_.IsFeatureUnlocked(UnlockableFeatureType::UltimateAttack));
    // Here 0 means that no row exists, not that the feature is open from the start: it stays
    // locked even at the very last level.
    EXPECT_EQ(service_.GetFeatureUnlockLevel(UnlockableFeatureType::UltimateAttack), 0);
    EXPECT_EQ(service_.GetFeatureUnlockLevel(UnlockableFeatureType::Duck), 5) << "the first row decides";
}

} // namespace
} // namespace Ostrel
