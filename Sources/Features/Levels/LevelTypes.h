// Zone lists, zones and levels, and the descriptor of one level.
#pragma once

#include "Sources/Features/Levels/ZoneListType.h"

#include <memory>

namespace Ostrel {

// Configuration data held by reference; level progression gives them their fields.
class ZoneList {
public:
    virtual ~ZoneList() = default;
};

class ZoneConfig {
public:
    virtual ~ZoneConfig() = default;
};

class LevelConfig {
public:
    virtual ~LevelConfig() = default;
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
