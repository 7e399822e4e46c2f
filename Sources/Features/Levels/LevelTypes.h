// Zone lists, zones and levels, and the descriptor of one level.
#pragma once

#include "Sources/Features/Levels/ZoneListType.h"

#include <memory>
#include <vector>

namespace Ostrel {

class LevelConfig {
public:
    virtual ~LevelConfig() = default;
};

// One zone: its levels in order.
class ZoneConfig {
public:
    virtual ~ZoneConfig() = default;

    std::vector<std::shared_ptr<LevelConfig>> levels;
};

// One track of zones, identified by its type.
class ZoneList {
public:
    virtual ~ZoneList() = default;

    ZoneListType type = ZoneListType::Default;
    std::vector<std::shared_ptr<ZoneConfig>> zones;

    // The 1-based number of a level over the whole track: the levels of the
    // zones before `zoneIndex`, plus `levelIndex`, plus 1. Zones past the end
    // count nothing.
    int GetAbsoluteIndexOfLevel(int zoneIndex, int levelIndex) const {
        int before = 0;
        for (int zone = 0; zone < zoneIndex && zone < static_cast<int>(zones.size()); ++zone)
            before += zones[static_cast<std::size_t>(zone)]
                          ? static_cast<int>(zones[static_cast<std::size_t>(zone)]->levels.size())
                          : 0;
        return before + levelIndex + 1;
    }
};

// One level: copied as a value, the configuration it names is shared.
struct LevelDescriptor {
    std::shared_ptr<ZoneList> zoneList{};
    std::shared_ptr<ZoneConfig> zoneConfig{};
    std::shared_ptr<LevelConfig> levelConfig{};
    int zoneIndex{};
    int levelIndex{};
    int absoluteLevelIndex{};

    bool operator==(const LevelDescriptor&) const = default;
};

} // namespace Ostrel
