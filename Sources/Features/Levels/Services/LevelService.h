#pragma once

#include "Engine/Core/Task.h"
#include "Sources/Features/Levels/LevelTypes.h"
#include "Sources/Features/Levels/Services/LevelLoadOperations.h"

#include <functional>
#include <memory>
#include <vector>

class Contexts;
class MetaEntity;

namespace engine {
class Runtime;
class SceneManager;
} // namespace engine

namespace Ostrel {

class ContextService;
class IStorageService;

// The one entry point for level requests and level queries. Requests make
// one-step input entities for the level systems; the asynchronous steps are
// what those systems chain into loading tasks.
class LevelService {
public:
    static constexpr std::string_view kLogSource = "LevelService";

    struct Dependencies {
        Contexts& contexts;
        const ZoneListRegistryConfig& registry;
        IStorageService& storage;
        ContextService& contextService;
        engine::Runtime& runtime;
        engine::SceneManager& scenes;
        std::vector<IPreLevelLoadOperation*> preLoadOperations = {};
        std::vector<IPostLevelLoadOperation*> postLoadOperations = {};
    };

    explicit LevelService(Dependencies dependencies);

    void RequestLevelLoad(const LevelDescriptor& levelDescriptor);
    void RequestLevelLoad(std::shared_ptr<LevelConfig> levelConfig);
    void RequestLevelStart();
    void RequestLevelUnload();
    void RequestLevelRestart();

    engine::Task<> LoadLevel(std::shared_ptr<LevelConfig> level, int levelIndex);
    engine::Task<> UnloadLevel();
    engine::Task<> RestartLevel();
    engine::Task<> FirePreLevelLoadOperations();
    engine::Task<> FirePostLevelLoadOperations();
    engine::Task<> UnloadCurrentLevel();
    engine::Task<> ResetGameContext();
    // Forgets the assets that only unloaded scenes used.
    engine::Task<> ReleaseUnusedAssets();
    engine::Task<> LoadLevelScene(std::shared_ptr<LevelConfig> level, int levelIndex);

    // Runs level chains one after the other: the chain starts once every chain
    // started before it has finished (however it finished). Two chains side by
    // side would each unload and load, leaving an orphan scene behind.
    engine::Task<> RunChain(std::function<engine::Task<>()> chain);

    // Descriptors of the track's zone-list entity; throw std::runtime_error
    // naming the track when there is none (before the save has loaded).
    LevelDescriptor Descriptor(ZoneListType type, int zoneIndex, int levelIndex);
    LevelDescriptor Descriptor(ZoneListType type, int absoluteLevelIndex);

    LevelDescriptor GetNextLevel(ZoneListType zoneListType);
    LevelDescriptor GetNextLevel(const LevelDescriptor& currentLevel) const;
    int GetAbsoluteLevelIndex(const LevelDescriptor& levelDescriptor) const;
    bool IsLevelUnlocked(const LevelDescriptor& levelDescriptor);
    bool IsLevelCurrentlyMaxUnlocked(const LevelDescriptor& levelDescriptor);
    int GetLevelStars(const LevelDescriptor& levelDescriptor);
    void ClampZoneAndLevelIndices(int& zoneId, int& levelId, ZoneListType type);

    // The track's zone-list entity; throws std::runtime_error naming the track when there is none.
    MetaEntity& ZoneListEntity(ZoneListType type);
    const ZoneListRegistryConfig& registry() const { return _registry; }
    engine::Runtime& runtime() { return _runtime; }

private:
    static engine::Task<> AfterPrevious(engine::Task<> previous, std::function<engine::Task<>()> chain);

    Contexts& _contexts;
    const ZoneListRegistryConfig& _registry;
    IStorageService& _storage;
    ContextService& _contextService;
    engine::Runtime& _runtime;
    engine::SceneManager& _scenes;
    std::vector<IPreLevelLoadOperation*> _preLoadOperations;
    std::vector<IPostLevelLoadOperation*> _postLoadOperations;
    engine::Task<> _lastChain;
};

} // namespace Ostrel
