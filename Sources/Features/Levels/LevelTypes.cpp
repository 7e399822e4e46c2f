/*
 * Converts between the ways of naming a level: its record, its zone and level positions, and its
 * 1-based number over the track. ZoneConfig works inside one zone, ZoneList adds up level counts
 * across zones, and the LevelDescriptor factories use both to fill in the remaining fields from
 * whichever form the caller has. Several lookups fall back to 0 or to the last zone, so a null
 * levelConfig is what marks a level that was not found.
 */
#include "Sources/Features/Levels/LevelTypes.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace Ostrel {

// In a zone of 3 levels, 1 gives 2, while 2 gives false and 0. Passing -1 gives the first level.
bool ZoneConfig::GetNextLevelIndex(int currentLevel, int& nextLevel) const {
    const int next = currentLevel + 1;
    if (next >= 0 && next < levelCount()) {
        nextLevel = next;
        return true;
    }
    nextLevel = 0;
    return false;
}

std::shared_ptr<LevelConfig> ZoneConfig::GetLevelConfig(int levelIndex) const {
    if (levelIndex < 0 || levelIndex >= levelCount())
        return nullptr;
    return levels[static_cast<std::size_t>(levelIndex)];
}

int ZoneConfig::GetLevelIndex(const std::shared_ptr<LevelConfig>& levelConfig) const {
    const auto found = std::find(levels.begin(), levels.end(), levelConfig);
    // The null test keeps a null argument from matching a null entry in the list. As 0 is also the
    // first position, the result alone does not prove that the level is in the zone.
    return found == levels.end() || !levelConfig ? 0 : static_cast<int>(found - levels.begin());
}

std::string ZoneConfig::Validate() const {
    if (levels.empty())
        return "the zone has no levels";
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (!levels[i])
            return "level " + std::to_string(i) + " of the zone is null";
    return {};
}

std::shared_ptr<ZoneConfig> ZoneList::GetZoneConfig(int zoneIndex) const {
    if (zones.empty())
        return nullptr;
    // GetNextLevel relies on this fallback when it steps past the last zone.
    if (zoneIndex < 0 || zoneIndex >= zoneCount())
        return zones.back();
    return zones[static_cast<std::size_t>(zoneIndex)];
}

int ZoneList::GetZoneIndex(const std::shared_ptr<ZoneConfig>& zone) const {
    const auto found = std::find(zones.begin(), zones.end(), zone);
    return found == zones.end() || !zone ? 0 : static_cast<int>(found - zones.begin());
}

int ZoneList::GetAbsoluteIndexOfLevel(int zoneIndex, int levelIndex) const {
    int before = 0;
    // The cap lets totalLevelCount pass the position just past the last zone.
    const int counted = std::min(zoneIndex, zoneCount());
    for (int zone = 0; zone < counted; ++zone) {
        const auto& config = zones[static_cast<std::size_t>(zone)];
        // A null zone counts as having no levels, here and in GetLevelWithAbsoluteIndex, so both
        // number the levels alike.
        before += config ? config->levelCount() : 0;
    }
    return before + levelIndex + 1;
}

std::shared_ptr<LevelConfig> ZoneList::GetLevelWithAbsoluteIndex(int absoluteIndex, int& zoneIndex) const {
    int offset = 0;
    for (int zone = 0; zone < zoneCount(); ++zone) {
        zoneIndex = zone;
        const auto& config = zones[static_cast<std::size_t>(zone)];
        const int count = config ? config->levelCount() : 0;
        // `offset` is the number of levels in the zones already passed. With zones of 3 and 2
        // levels, number 4 fails 0 + 3 >= 4, then meets 3 + 2 >= 4 in zone 1 and takes position 4
        // - 3 - 1 = 0.
        if (offset + count >= absoluteIndex)
            return config->GetLevelConfig(absoluteIndex - offset - 1);
        offset += count;
    }
    zoneIndex = zoneCount();
    return nullptr;
}

std::shared_ptr<LevelConfig> ZoneList::GetLevelWithAbsoluteIndex(int absoluteIndex) const {
    int zoneIndex = 0;
    return GetLevelWithAbsoluteIndex(absoluteIndex, zoneIndex);
}

int ZoneList::totalLevelCount() const {
    // Level 0 of the position past the last zone would be numbered total + 1, hence the minus 1.
    return GetAbsoluteIndexOfLevel(zoneCount(), 0) - 1;
}

LevelDescriptor ZoneList::GetNextLevel(const LevelDescriptor& currentLevel) const {
    int next = 0;
    if (currentLevel.zoneConfig && currentLevel.zoneConfig->GetNextLevelIndex(currentLevel.levelIndex, next))
        return LevelDescriptor::FromConfigs(currentLevel.zoneList, currentLevel.zoneConfig,
                                            currentLevel.zoneConfig->GetLevelConfig(next));
    // From the last level of a track with two zones this asks for zone 2, gets zone 1 back, and so
    // returns level 0 of zone 1.
    std::shared_ptr<ZoneConfig> zone = GetZoneConfig(currentLevel.zoneIndex + 1);
    return LevelDescriptor::FromConfigs(currentLevel.zoneList, zone,
                                        zone ? zone->GetLevelConfig(0) : nullptr);
}

std::string ZoneList::Validate() const {
    if (zones.empty())
        return "the track " + std::string(ToString(type)) + " has no zones";
    for (std::size_t i = 0; i < zones.size(); ++i)
        if (!zones[i])
            return "zone " + std::to_string(i) + " of the track is null";
    return {};
}

// The first list of the type wins and null entries are skipped. The reference points into
// zoneLists, so it holds only while that vector is unchanged.
const std::shared_ptr<ZoneList>& ZoneListRegistryConfig::GetZoneListByType(ZoneListType type) const {
    for (const auto& list : zoneLists)
        if (list && list->type == type)
            return list;
    throw std::runtime_error("ZoneList with type " + std::string(ToString(type)) +
                             " was not found in ZoneListRegistryConfig!");
}

LevelDescriptor LevelDescriptor::FromConfigs(std::shared_ptr<ZoneList> zoneList,
                                             std::shared_ptr<ZoneConfig> zoneConfig,
                                             std::shared_ptr<LevelConfig> levelConfig) {
    LevelDescriptor descriptor;
    // The positions are worked out before the moves below, which leave the parameters empty.
    descriptor.zoneIndex = zoneList ? zoneList->GetZoneIndex(zoneConfig) : 0;
    descriptor.levelIndex = zoneConfig ? zoneConfig->GetLevelIndex(levelConfig) : 0;
    descriptor.absoluteLevelIndex =
        zoneList ? zoneList->GetAbsoluteIndexOfLevel(descriptor.zoneIndex, descriptor.levelIndex) : 0;
    descriptor.zoneList = std::move(zoneList);
    descriptor.zoneConfig = std::move(zoneConfig);
    descriptor.levelConfig = std::move(levelConfig);
    return descriptor;
}

LevelDescriptor LevelDescriptor::FromIndices(std::shared_ptr<ZoneList> zoneList, int zoneIndex,
                                             int levelIndex) {
    LevelDescriptor descriptor;
    // An outside zone index is kept although zoneConfig falls back to the last zone. With zones of
    // 3 and 2 levels, zone 7 level 0 yields the record of zone 1 level 0, with zoneIndex 7 and
    // number 6.
    descriptor.zoneIndex = zoneIndex;
    descriptor.levelIndex = levelIndex;
    if (zoneList) {
        descriptor.zoneConfig = zoneList->GetZoneConfig(zoneIndex);
        descriptor.levelConfig =
            descriptor.zoneConfig ? descriptor.zoneConfig->GetLevelConfig(levelIndex) : nullptr;
        descriptor.absoluteLevelIndex = zoneList->GetAbsoluteIndexOfLevel(zoneIndex, levelIndex);
    }
    descriptor.zoneList = std::move(zoneList);
    return descriptor;
}

LevelDescriptor LevelDescriptor::FromAbsoluteIndex(std::shared_ptr<ZoneList> zoneList,
                                                   int absoluteLevelIndex) {
    LevelDescriptor descriptor;
    if (zoneList) {
        // This call also sets zoneIndex, so it must run before the zone lookup. Number 9 in a
        // track of 3 and 2 levels leaves levelConfig null, zoneIndex 2, the last zone as
        // zoneConfig, and number 6 rather than 9.
        descriptor.levelConfig =
            zoneList->GetLevelWithAbsoluteIndex(absoluteLevelIndex, descriptor.zoneIndex);
        descriptor.zoneConfig = zoneList->GetZoneConfig(descriptor.zoneIndex);
        descriptor.levelIndex =
            descriptor.zoneConfig ? descriptor.zoneConfig->GetLevelIndex(descriptor.levelConfig) : 0;
        descriptor.absoluteLevelIndex =
            zoneList->GetAbsoluteIndexOfLevel(descriptor.zoneIndex, descriptor.levelIndex);
    }
    descriptor.zoneList = std::move(zoneList);
    return descriptor;
}

// With zoneConfig left null, IsStandaloneLevel is true and zoneListType gives Undefined.
LevelDescriptor LevelDescriptor::Standalone(std::shared_ptr<LevelConfig> levelConfig) {
    LevelDescriptor descriptor;
    descriptor.levelConfig = std::move(levelConfig);
    return descriptor;
}

} // namespace Ostrel
