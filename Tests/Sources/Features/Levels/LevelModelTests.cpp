/*
 * Exercises the level model on tracks built in memory, translating between absolute level numbers
 * and zone and level positions and checking the results against literal values or the inverse
 * call. Absolute numbers start at 1 and run on from zone to zone, while positions start at 0. The
 * descriptor factories must agree on the same level, and out-of-range input is pinned to exact
 * fallback values. The remaining tests cover the registry lookup, validation and the text of the
 * save keys.
 */
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Levels/LevelTypes.h"
#include "Sources/Features/Saves/SaveKeys.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace Ostrel {
namespace {

// Makes one zone per entry, holding that many levels. {3, 5} gives absolute numbers 1 to 3 in zone
// 0 and 4 to 8 in zone 1. The levels keep their default fields, so tests tell them apart by
// pointer.
std::shared_ptr<ZoneList> Track(const std::vector<int>& levelCounts) {
    auto track = std::make_shared<ZoneList>();
    for (int count : levelCounts) {
        auto zone = std::make_shared<ZoneConfig>();
        for (int i = 0; i < count; ++i)
            zone->levels.push_back(std::make_shared<LevelConfig>());
        track->zones.push_back(zone);
    }
    return track;
}

// The result refers into the track's own vector, so the track must outlive it. A bad position
// throws from at() instead of reading past the end.
const std::shared_ptr<LevelConfig>& LevelAt(const ZoneList& track, int zone, int level) {
    return track.zones.at(static_cast<std::size_t>(zone))->levels.at(static_cast<std::size_t>(level));
}

TEST(LevelModel, AbsoluteNumbersMapToZoneAndLevelPositions) {
    const auto track = Track({3, 5});
    struct Case {
        int absolute;
        int zone;
        int level; // -1: no level
    };
    // With 3 + 5 levels, number 4 is the first of zone 1, and 9 is one past the last, where the
    // zone index comes out as the zone count, 2.
    for (const Case& c : {Case{1, 0, 0}, Case{3, 0, 2}, Case{4, 1, 0}, Case{8, 1, 4}, Case{9, 2, -1}}) {
        // No case expects -7, so a call that left the out parameter unwritten would fail.
        int zone = -7;
        const auto level = track->GetLevelWithAbsoluteIndex(c.absolute, zone);
        EXPECT_EQ(zone, c.zone) << c.absolute;
        if (c.level < 0)
            EXPECT_EQ(level, nullptr) << c.absolute;
        else
            EXPECT_EQ(level, LevelAt(*track, c.zone, c.level)) << c.absolute;
    }
}

TEST(LevelModel, AbsoluteNumberingIsTheInverseOverTheWholeTrack) {
    const auto track = Track({3, 5, 1});
    ASSERT_EQ(track->totalLevelCount(), 9);
    // Goes from number to position and back. Number 9 lands in zone 2 at position 0, and 3 + 5 + 0
    // + 1 gives 9 again.
    for (int absolute = 1; absolute <= 9; ++absolute) {
        int zone = 0;
        const auto level = track->GetLevelWithAbsoluteIndex(absolute, zone);
        ASSERT_NE(level, nullptr);
        const int position = track->zones[static_cast<std::size_t>(zone)]->GetLevelIndex(level);
        EXPECT_EQ(track->GetAbsoluteIndexOfLevel(zone, position), absolute);
    }
}

TEST(LevelModel, APositionPastTheLastZoneCountsEveryZone) {
    const auto track = Track({3, 5});
    // Both zones count in full, 3 + 5 = 8, and the position plus one is added: 9 for position 0,
    // 10 for position 1, however far the zone index lies past the end.
    EXPECT_EQ(track->GetAbsoluteIndexOfLevel(2, 0), 9);
    EXPECT_EQ(track->GetAbsoluteIndexOfLevel(7, 1), 10);
}

TEST(LevelModel, DescriptorFormsAgreeOnOneLevel) {
    const auto track = Track({3, 5});
    const auto& zone1 = track->zones[1];
    const auto& level = LevelAt(*track, 1, 2);
    // Zone 1, position 2 has the absolute number 3 + 2 + 1 = 6.
    const LevelDescriptor expected{track, zone1, level, 1, 2, 6};
    EXPECT_EQ(LevelDescriptor::FromConfigs(track, zone1, level), expected);
    EXPECT_EQ(LevelDescriptor::FromIndices(track, 1, 2), expected);
    EXPECT_EQ(LevelDescriptor::FromAbsoluteIndex(track, 6), expected);
}

TEST(LevelModel, OutOfRangeDescriptorsAreAbsorbedAsTheModelSays) {
    const auto track = Track({3, 5});
    // Past the end: no level, the last zone, one more than the total.
    const LevelDescriptor past = LevelDescriptor::FromAbsoluteIndex(track, 20);
    EXPECT_EQ(past.levelConfig, nullptr);
    // The index and the config disagree here: the index is one past the last zone while the config
    // is the last zone, so this zoneIndex must not be used to subscript zones.
    EXPECT_EQ(past.zoneIndex, 2);
    EXPECT_EQ(past.zoneConfig, track->zones[1]);
    EXPECT_EQ(past.levelIndex, 0);
    EXPECT_EQ(past.absoluteLevelIndex, 9);
    // A level outside its zone: position 0 and that zone's first number.
    const LevelDescriptor foreign =
        LevelDescriptor::FromConfigs(track, track->zones[1], LevelAt(*track, 0, 1));
    EXPECT_EQ(foreign.levelIndex, 0);
    // Zone 0 holds numbers 1 to 3, so zone 1 starts at 4.
    EXPECT_EQ(foreign.absoluteLevelIndex, 4);
    // A position outside the zone: no level, positions kept.
    const LevelDescriptor beyond = LevelDescriptor::FromIndices(track, 0, 3);
    EXPECT_EQ(beyond.levelConfig, nullptr);
    EXPECT_EQ(beyond.levelIndex, 3);
}

TEST(LevelModel, AStandaloneLevelBelongsToNoTrack) {
    const auto level = std::make_shared<LevelConfig>();
    const LevelDescriptor standalone = LevelDescriptor::Standalone(level);
    EXPECT_TRUE(standalone.IsStandaloneLevel());
    EXPECT_EQ(standalone.zoneListType(), ZoneListType::Undefined);
    EXPECT_EQ(standalone.levelConfig, level);
    EXPECT_EQ(standalone.absoluteLevelIndex, 0);
}

TEST(LevelModel, TheTrackNextLevelWrapsToTheLastZonesFirstLevel) {
    const auto track = Track({3, 2});
    struct Case {
        int zone, level, nextZone, nextLevel;
    };
    // The cases are a step inside a zone, a step into the next zone, and the track's last level,
    // which returns to position 0 of its own zone and not to zone 0.
    for (const Case& c : {Case{0, 0, 0, 1}, Case{0, 2, 1, 0}, Case{1, 1, 1, 0}}) {
        const LevelDescriptor next =
            track->GetNextLevel(LevelDescriptor::FromIndices(track, c.zone, c.level));
        EXPECT_EQ(next.zoneIndex, c.nextZone) << c.zone << "/" << c.level;
        EXPECT_EQ(next.levelIndex, c.nextLevel) << c.zone << "/" << c.level;
        EXPECT_EQ(next.levelConfig, LevelAt(*track, c.nextZone, c.nextLevel));
    }
}

TEST(LevelModel, ZoneQueriesOutsideTheirRange) {
    const auto track = Track({3, 5});
    EXPECT_EQ(track->GetZoneConfig(-1), track->zones[1]);
    EXPECT_EQ(track->GetZoneConfig(2), track->zones[1]);
    // A zone that is not in the track gives the same index as the first zone, so the result cannot
    // tell the two apart.
    EXPECT_EQ(track->GetZoneIndex(std::make_shared<ZoneConfig>()), 0);
    EXPECT_EQ(track->zones[0]->GetLevelConfig(-1), nullptr);
    // Starting from -1 shows that the call writes 0 even when it returns false.
    int next = -1;
    EXPECT_FALSE(track->zones[0]->GetNextLevelIndex(2, next));
    EXPECT_EQ(next, 0);
}

TEST(LevelModel, ARegistryLookupOfAMissingTypeNamesIt) {
    ZoneListRegistryConfig registry;
    registry.zoneLists.push_back(Track({1}));
    EXPECT_EQ(registry.GetZoneListByType(ZoneListType::Default), registry.zoneLists[0]);
    try {
        registry.GetZoneListByType(ZoneListType::Undefined);
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "ZoneList with type Undefined was not found in ZoneListRegistryConfig!");
    }
}

TEST(LevelModel, EmptyTracksAndZonesAreRefused) {
    // Validate reports a problem as text, and an empty result means that none was found.
    EXPECT_NE(ZoneList().Validate(), "");
    EXPECT_NE(ZoneConfig().Validate(), "");
    EXPECT_EQ(Track({2})->Validate(), "");
    EXPECT_EQ(Track({2})->zones[0]->Validate(), "");
}

TEST(LevelModel, ProgressKeysNameTheTrackAndPositions) {
    // Positions in the keys count from 0, so level-2 is the third level. Progress is stored under
    // this exact text, and values saved under one spelling are not found under another.
    EXPECT_EQ(SaveKeys::GetStarsKey(ZoneListType::Default, 0, 2), "osl.level.Default.zone-0.level-2.stars");
    EXPECT_EQ(SaveKeys::GetMaxUnlockedZoneKey(ZoneListType::Default), "osl.zoneList.Default.maxUnlockedZone");
    EXPECT_EQ(SaveKeys::GetMaxUnlockedLevelKey(ZoneListType::Default),
              "osl.zoneList.Default.maxUnlockedLevel");
}

} // namespace
} // namespace Ostrel
