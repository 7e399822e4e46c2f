// Tracks of zones of levels, and the descriptor that names one level.
//
// Tracks and zones are assets, owned by the asset database for its life; the
// shared pointers the components and descriptors hold name them by identity
// and own nothing. A level is a record owned by its zone (or by a standalone
// level asset) through a shared pointer, so its address is stable and two
// levels are the same level only when they are the same record.
#pragma once

#include "Engine/Assets/Fields.h"
#include "Sources/Features/Levels/ZoneListType.h"
#include "Sources/Features/Resources/ResourceTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace Ostrel {

struct LevelMetaData {
    static void DescribeFields(engine::FieldTable<LevelMetaData>& /*fields*/) {}
};

class LevelConfig {
public:
    virtual ~LevelConfig() = default;

    std::string sceneName;
    LevelMetaData metaData;
    Resource reward{ResourceType::SoftCurrency, 20};
    Resource failReward{ResourceType::SoftCurrency, 5};
    // The run's soft currency when the level starts, so that a first level
    // can open with a unit the player can afford.
    int startingSoftCurrency = 0;

    static void DescribeFields(engine::FieldTable<LevelConfig>& fields) {
        fields.Add("sceneName", &LevelConfig::sceneName);
        fields.Add("metaData", &LevelConfig::metaData);
        fields.Add("reward", &LevelConfig::reward);
        fields.Add("failReward", &LevelConfig::failReward);
        fields.Add("startingSoftCurrency", &LevelConfig::startingSoftCurrency);
    }
};

// One zone: its levels in order.
class ZoneConfig : public engine::Asset {
public:
    std::string sagaMap;
    std::string zoneNameKey;
    std::vector<std::shared_ptr<LevelConfig>> levels;

    // True with nextLevel = currentLevel + 1 when that is a level of the zone; else false and 0.
    virtual bool GetNextLevelIndex(int currentLevel, int& nextLevel) const;
    // Null outside the zone.
    std::shared_ptr<LevelConfig> GetLevelConfig(int levelIndex) const;
    // The position of this very record; 0 when it is not in the zone.
    int GetLevelIndex(const std::shared_ptr<LevelConfig>& levelConfig) const;
    int levelCount() const { return static_cast<int>(levels.size()); }

    std::string Validate() const override;

    static void DescribeFields(engine::FieldTable<ZoneConfig>& fields) {
        fields.Add("sagaMap", &ZoneConfig::sagaMap);
        fields.Add("zoneNameKey", &ZoneConfig::zoneNameKey);
        fields.Add("levels", &ZoneConfig::levels);
    }
};

struct LevelDescriptor;

// One track of zones, identified by its type.
class ZoneList : public engine::Asset {
public:
    ZoneListType type = ZoneListType::Default;
    bool isDummy = false;
    int loopAgainFrom = 0;
    int maxStarsPerLevel = 3;
    bool autoEnterGameplay = false;
    float gameplayEnterDelay = 1.0f;
    std::vector<std::shared_ptr<ZoneConfig>> zones;

    // Any position outside the track gives the last zone; null for a track without zones.
    std::shared_ptr<ZoneConfig> GetZoneConfig(int zoneIndex) const;
    // 0 when the zone is not in the track.
    int GetZoneIndex(const std::shared_ptr<ZoneConfig>& zone) const;
    // The 1-based number of a level over the whole track: the levels of the
    // zones before `zoneIndex`, plus `levelIndex`, plus 1. A position past
    // the last zone counts every zone.
    int GetAbsoluteIndexOfLevel(int zoneIndex, int levelIndex) const;
    // The inverse over 1..total; past the end null, with zoneIndex the number of zones.
    std::shared_ptr<LevelConfig> GetLevelWithAbsoluteIndex(int absoluteIndex, int& zoneIndex) const;
    std::shared_ptr<LevelConfig> GetLevelWithAbsoluteIndex(int absoluteIndex) const;
    // The level after `currentLevel` inside the track; after the last one,
    // level 0 of the last zone (dummy tracks play on from there).
    LevelDescriptor GetNextLevel(const LevelDescriptor& currentLevel) const;
    int zoneCount() const { return static_cast<int>(zones.size()); }
    int totalLevelCount() const;

    std::string Validate() const override;

    static void DescribeFields(engine::FieldTable<ZoneList>& fields) {
        fields.Add("type", &ZoneList::type);
        fields.Add("isDummy", &ZoneList::isDummy);
        fields.Add("loopAgainFrom", &ZoneList::loopAgainFrom);
        fields.Add("maxStarsPerLevel", &ZoneList::maxStarsPerLevel);
        fields.Add("autoEnterGameplay", &ZoneList::autoEnterGameplay);
        fields.Add("gameplayEnterDelay", &ZoneList::gameplayEnterDelay);
        fields.Add("zones", &ZoneList::zones);
    }
};

// Every track of the game; the first one's isDummy decides the automatic first load.
class ZoneListRegistryConfig : public engine::Asset {
public:
    std::vector<std::shared_ptr<ZoneList>> zoneLists;

    // Throws std::runtime_error naming the type when no track has it.
    const std::shared_ptr<ZoneList>& GetZoneListByType(ZoneListType type) const;

    static void DescribeFields(engine::FieldTable<ZoneListRegistryConfig>& fields) {
        fields.Add("zoneLists", &ZoneListRegistryConfig::zoneLists);
    }
};

// A level that belongs to no track.
class SingularLevelConfig : public engine::Asset {
public:
    std::shared_ptr<LevelConfig> level = std::make_shared<LevelConfig>();

    static void DescribeFields(engine::FieldTable<SingularLevelConfig>& fields) {
        fields.Add("level", &SingularLevelConfig::level);
    }
};

// One level: copied as a value; the configuration it names is not owned.
struct LevelDescriptor {
    std::shared_ptr<ZoneList> zoneList{};
    std::shared_ptr<ZoneConfig> zoneConfig{};
    std::shared_ptr<LevelConfig> levelConfig{};
    int zoneIndex{};
    int levelIndex{};
    int absoluteLevelIndex{};

    // From the records: the positions are looked up.
    static LevelDescriptor FromConfigs(std::shared_ptr<ZoneList> zoneList,
                                       std::shared_ptr<ZoneConfig> zoneConfig,
                                       std::shared_ptr<LevelConfig> levelConfig);
    // From positions, kept as given.
    static LevelDescriptor FromIndices(std::shared_ptr<ZoneList> zoneList, int zoneIndex, int levelIndex);
    // From a 1-based number over the track.
    static LevelDescriptor FromAbsoluteIndex(std::shared_ptr<ZoneList> zoneList, int absoluteLevelIndex);
    // A level of no track: every index 0.
    static LevelDescriptor Standalone(std::shared_ptr<LevelConfig> levelConfig);

    bool IsStandaloneLevel() const { return zoneConfig == nullptr; }
    ZoneListType zoneListType() const { return zoneList ? zoneList->type : ZoneListType::Undefined; }

    bool operator==(const LevelDescriptor&) const = default;
};

} // namespace Ostrel
