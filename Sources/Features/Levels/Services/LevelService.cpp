/*
 * Turns level requests into input entities, swaps level scenes step by step and answers questions
 * about tracks and their unlocked levels. A load fires the pre-load operations, removes the old
 * scene, resets the game context, releases assets and brings in the new scene before the post-load
 * operations. The loaded-level component on the meta context records which level is in play, and
 * both unload and restart read it back. RunChain links whole chains through _lastChain so that
 * they take turns. Queries about a track's progress need its zone-list entity, which exists only
 * once the save has loaded.
 */
#include "Sources/Features/Levels/Services/LevelService.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Scene/SceneManager.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/ContextManagement/Services/ContextService.h"
#include "Sources/Features/Saves/SaveKeys.h"
#include "Sources/Features/Saves/Services/IStorageService.h"
#include "Sources/Generated/ContextsExtensions.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace Ostrel {

// _lastChain starts as a completed task, so the first chain finds nothing pending in AfterPrevious
// and starts without a wait.
LevelService::LevelService(Dependencies dependencies)
    : _contexts(dependencies.contexts)
    , _registry(dependencies.registry)
    , _storage(dependencies.storage)
    , _contextService(dependencies.contextService)
    , _runtime(dependencies.runtime)
    , _scenes(dependencies.scenes)
    , _preLoadOperations(std::move(dependencies.preLoadOperations))
    , _postLoadOperations(std::move(dependencies.postLoadOperations))
    , _lastChain(engine::CompletedTask()) {}

void LevelService::RequestLevelLoad(const LevelDescriptor& levelDescriptor) {
    _contexts.input().CreateEntity()->AddLevelLoadRequest(levelDescriptor);
}

void LevelService::RequestLevelLoad(std::shared_ptr<LevelConfig> levelConfig) {
    // A standalone descriptor makes LevelLoadSystem skip the loaded-zone update, so the zone of
    // the last track level stays on the meta context.
    RequestLevelLoad(LevelDescriptor::Standalone(std::move(levelConfig)));
}

void LevelService::RequestLevelStart() {
    _contexts.input().CreateEntity()->isLevelStartRequest(true);
}

void LevelService::RequestLevelUnload() {
    _contexts.input().CreateEntity()->isLevelUnloadRequest(true);
}

void LevelService::RequestLevelRestart() {
    _contexts.input().CreateEntity()->isLevelRestartRequest(true);
}

// The new scene loads after the reset, so the reset cannot sweep away what that scene brings in. A
// step that throws ends the task there: the post-load operations run only when the scene has
// loaded.
engine::Task<> LevelService::LoadLevel(std::shared_ptr<LevelConfig> level, int levelIndex) {
    co_await FirePreLevelLoadOperations();
    co_await UnloadCurrentLevel();
    co_await ResetGameContext();
    co_await ReleaseUnusedAssets();
    co_await LoadLevelScene(std::move(level), levelIndex);
    co_await FirePostLevelLoadOperations();
}

engine::Task<> LevelService::UnloadLevel() {
    co_await UnloadCurrentLevel();
    co_await ResetGameContext();
    co_await ReleaseUnusedAssets();
}

engine::Task<> LevelService::RestartLevel() {
    MetaContext& meta = _contexts.meta();
    if (!meta.hasLoadedLevel())
        throw std::runtime_error("no level is loaded to restart");
    // Both values are copied out first because LoadLevel removes the loaded-level component on its
    // way; a reference into it would not survive the unload.
    std::shared_ptr<LevelConfig> level = meta.loadedLevel().value;
    const int index = meta.loadedLevel().index;
    co_await LoadLevel(std::move(level), index);
}

engine::Task<> LevelService::FirePreLevelLoadOperations() {
    // Operations run one at a time in list order, each awaited before the next starts. The service
    // holds plain pointers, so they must outlive it.
    for (const auto& operation : _preLoadOperations)
        co_await operation->Invoke();
}

engine::Task<> LevelService::FirePostLevelLoadOperations() {
    for (const auto& operation : _postLoadOperations)
        co_await operation->Invoke();
}

engine::Task<> LevelService::UnloadCurrentLevel() {
    MetaContext& meta = _contexts.meta();
    if (!meta.hasLoadedLevel() || !meta.loadedLevel().value)
        co_return;
    // The name is copied because the component that leads to it may be gone by the time the
    // awaited unload resumes.
    const std::string sceneName = meta.loadedLevel().value->sceneName;
    if (_scenes.IsLoaded(sceneName))
        co_await _scenes.UnloadSceneAsync(sceneName);
    // Checked again since other code can run during the await and remove the component. A scene
    // that was already unloaded still gets its component removed here.
    if (meta.hasLoadedLevel())
        meta.RemoveLoadedLevel();
}

engine::Task<> LevelService::ReleaseUnusedAssets() {
    // Only after the reset: until then game entities of the old level (its
    // enemies, its shop offers) may still point at the assets it named.
    co_await _scenes.ReleaseUnusedAssetsAsync();
}

engine::Task<> LevelService::ResetGameContext() {
    co_await _runtime.NextFrame();
    // Throwing here stops a load before the new scene would join entities left over from the old
    // level.
    if (!_contextService.ResetContext(_contexts.game()))
        throw std::runtime_error("the game context could not be reset");
}

engine::Task<> LevelService::LoadLevelScene(std::shared_ptr<LevelConfig> level, int levelIndex) {
    // LoadLevel has already unloaded the old level by now, so callers should refuse a null level
    // earlier, as LevelLoadSystem does.
    if (!level)
        throw std::runtime_error("no level to load");
    const std::string sceneName = level->sceneName;
    co_await _scenes.LoadSceneAsync(sceneName, engine::LoadMode::Additive);
    co_await _runtime.EndOfFrame();
    _scenes.SetActiveScene(sceneName);
    // Recorded only once the scene is in. After a failed load no level counts as loaded, and a
    // restart then throws.
    _contexts.meta().ReplaceLoadedLevel(level, levelIndex);
    _runtime.log().Info(kLogSource, "LoadedLevel: scene {}, level {} of its zone", sceneName, levelIndex);
}

// Both parameters are taken by value because the coroutine outlives the call: the function's
// captures must last until the chain is done. The chain is invoked only after the wait, so a
// queued restart reads the level that is loaded by then.
engine::Task<> LevelService::AfterPrevious(engine::Task<> previous, std::function<engine::Task<>()> chain) {
    if (previous.IsPending()) {
        try {
            co_await previous;
        } catch (const engine::TaskFailedError&) {
            // The previous chain reports its own failure.
        }
    }
    co_await chain();
}

engine::Task<> LevelService::RunChain(std::function<engine::Task<>()> chain) {
    engine::Task<> task = AfterPrevious(_lastChain, std::move(chain));
    // The new task becomes the tail of the line. With requests A, B and C, B awaits A and C awaits
    // B, which itself ends only after A.
    _lastChain = task;
    return task;
}

// Do not keep the reference for long: InitializeZoneListRegistrySystem destroys and rebuilds these
// entities when the save loads.
MetaEntity& LevelService::ZoneListEntity(ZoneListType type) {
    MetaEntity* entity = ContextsExtensions::GetEntityWithZoneList(_contexts.meta(), type);
    if (entity == nullptr)
        throw std::runtime_error(
            "the track " + std::string(ToString(type)) +
            " has no zone-list entity (the save is not loaded, or the registry lacks it)");
    return *entity;
}

LevelDescriptor LevelService::Descriptor(ZoneListType type, int zoneIndex, int levelIndex) {
    return LevelDescriptor::FromIndices(ZoneListEntity(type).zoneList().value, zoneIndex, levelIndex);
}

LevelDescriptor LevelService::Descriptor(ZoneListType type, int absoluteLevelIndex) {
    return LevelDescriptor::FromAbsoluteIndex(ZoneListEntity(type).zoneList().value, absoluteLevelIndex);
}

// Gives the furthest unlocked level of the track, not the one after it.
LevelDescriptor LevelService::GetNextLevel(ZoneListType zoneListType) {
    MetaEntity& entity = ZoneListEntity(zoneListType);
    return LevelDescriptor::FromConfigs(entity.zoneList().value, entity.maxUnlockedZone().value,
                                        entity.maxUnlockedLevel().value);
}

LevelDescriptor LevelService::GetNextLevel(const LevelDescriptor& currentLevel) const {
    if (currentLevel.IsStandaloneLevel() || !currentLevel.zoneList)
        return currentLevel;
    int next = 0;
    if (currentLevel.zoneConfig->GetNextLevelIndex(currentLevel.levelIndex, next))
        return LevelDescriptor::FromIndices(currentLevel.zoneList, currentLevel.zoneIndex, next);
    // With zones of 3 and 2 levels, zone 0 level 2 leads to zone 1 level 0. From zone 1 level 1, 1
    // + 1 >= 2 holds, so the result is that same last level again.
    if (currentLevel.zoneIndex + 1 >= currentLevel.zoneList->zoneCount()) {
        const auto lastZone = currentLevel.zoneList->GetZoneConfig(currentLevel.zoneIndex);
        return LevelDescriptor::FromIndices(currentLevel.zoneList, currentLevel.zoneIndex,
                                            lastZone ? lastZone->levelCount() - 1 : 0);
    }
    return LevelDescriptor::FromIndices(currentLevel.zoneList, currentLevel.zoneIndex + 1, 0);
}

int LevelService::GetAbsoluteLevelIndex(const LevelDescriptor& levelDescriptor) const {
    return _registry.GetZoneListByType(levelDescriptor.zoneListType())
        ->GetAbsoluteIndexOfLevel(levelDescriptor.zoneIndex, levelDescriptor.levelIndex);
}

bool LevelService::IsLevelUnlocked(const LevelDescriptor& levelDescriptor) {
    if (levelDescriptor.IsStandaloneLevel())
        return true;
    MetaEntity& entity = ZoneListEntity(levelDescriptor.zoneListType());
    const int zone = entity.maxUnlockedZone().index;
    const int level = entity.maxUnlockedLevel().index;
    // With zone 1 level 2 as the furthest, every level of zone 0 and levels 0 to 2 of zone 1 are
    // unlocked; zone 1 level 3 and zone 2 level 0 are not.
    return levelDescriptor.zoneIndex < zone ||
           (levelDescriptor.zoneIndex == zone && levelDescriptor.levelIndex <= level);
}

bool LevelService::IsLevelCurrentlyMaxUnlocked(const LevelDescriptor& levelDescriptor) {
    if (levelDescriptor.IsStandaloneLevel())
        return false;
    MetaEntity& entity = ZoneListEntity(levelDescriptor.zoneListType());
    return levelDescriptor.zoneIndex == entity.maxUnlockedZone().index &&
           levelDescriptor.levelIndex == entity.maxUnlockedLevel().index;
}

int LevelService::GetLevelStars(const LevelDescriptor& levelDescriptor) {
    return _storage.GetInt(SaveKeys::GetStarsKey(levelDescriptor.zoneListType(), levelDescriptor.zoneIndex,
                                                 levelDescriptor.levelIndex),
                           0);
}

void LevelService::ClampZoneAndLevelIndices(int& zoneId, int& levelId, ZoneListType type) {
    const auto& list = ZoneListEntity(type).zoneList().value;
    // The zone is clamped first because it decides the level's upper bound. With 3 zones, zone 7
    // becomes 2, and level 9 becomes 3 if that zone has 4 levels. The inner max keeps the upper
    // bound from dropping to -1 on an empty list, which std::clamp does not allow.
    zoneId = std::clamp(zoneId, 0, std::max(0, list->zoneCount() - 1));
    const auto zone = list->GetZoneConfig(zoneId);
    levelId = std::clamp(levelId, 0, std::max(0, zone ? zone->levelCount() - 1 : 0));
}

} // namespace Ostrel
