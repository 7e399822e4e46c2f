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
            track->zones.push_back(zone);
        }
        config.features = {{UnlockableFeatureType::Duck, 5, "", "Duck", ""},
                           {UnlockableFeatureType::Merge, 2, "", "Merge", ""},
                           {UnlockableFeatureType::Duck, 1, "", "second row, never read", ""}};
        service.Init(config);
    }

    void Progress(int zone, int level) {
        if (entity == nullptr) {
            entity = contexts.meta().CreateEntity();
            entity->AddZoneList(ZoneListType::Default, track);
        }
        const auto& zoneConfig = track->zones[static_cast<std::size_t>(zone)];
        entity->ReplaceMaxUnlockedZone(zoneConfig, zone);
        entity->ReplaceMaxUnlockedLevel(zoneConfig->levels[static_cast<std::size_t>(level)], level);
    }
    void LoadZone(int zone) {
        contexts.meta().ReplaceLoadedZone(track->zones[static_cast<std::size_t>(zone)], zone, track);
    }

    Contexts contexts;
    std::shared_ptr<ZoneList> track = std::make_shared<ZoneList>();
    UnlockableFeaturesConfig config;
    UnlockableFeatureService service{contexts};
    MetaEntity* entity = nullptr;
};

TEST_F(UnlockableFeatureServiceTest, AFeatureOpensAtItsLevelNumber) {
    struct Case {
        int zone, level; // furthest unlocked
        bool duck;
    };
    // Level 4 is zone 0's last; the first level of zone 1 is number 5.
    for (const Case& c : {Case{0, 3, false}, Case{1, 0, true}, Case{2, 1, true}}) {
        Progress(c.zone, c.level);
        LoadZone(0); // a replay of an earlier zone keeps what progress reached
        EXPECT_EQ(service.IsFeatureUnlocked(UnlockableFeatureType::Duck), c.duck) << c.zone << "/" << c.level;
    }
}

TEST_F(UnlockableFeatureServiceTest, EmptyIsOpenAndEverythingElseLockedBeforeAZoneLoads) {
    Progress(2, 3);
    EXPECT_TRUE(service.IsFeatureUnlocked(UnlockableFeatureType::Empty));
    EXPECT_FALSE(service.IsFeatureUnlocked(UnlockableFeatureType::Merge));
    EXPECT_FALSE(service.IsFeatureUnlocked(UnlockableFeatureType::Duck));
}

TEST_F(UnlockableFeatureServiceTest, ADummyTrackOpensEveryFeature) {
    track->isDummy = true;
    Progress(0, 0);
    LoadZone(0);
    EXPECT_TRUE(service.IsFeatureUnlocked(UnlockableFeatureType::Duck));
    EXPECT_TRUE(service.IsFeatureUnlocked(UnlockableFeatureType::UltimateAttack));
}

TEST_F(UnlockableFeatureServiceTest, ATypeWithoutARowIsLockedAtLevelZero) {
    Progress(2, 3);
    LoadZone(2);
    EXPECT_FALSE(service.IsFeatureUnlocked(UnlockableFeatureType::UltimateAttack));
    EXPECT_EQ(service.GetFeatureUnlockLevel(UnlockableFeatureType::UltimateAttack), 0);
    EXPECT_EQ(service.GetFeatureUnlockLevel(UnlockableFeatureType::Duck), 5) << "the first row decides";
}

} // namespace
} // namespace Ostrel
