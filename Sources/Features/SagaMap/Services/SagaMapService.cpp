/*
 * Creates the load and unload request entities, and runs the scene changes themselves as
 * coroutines. A load first takes down the map recorded in the meta context, then adds the new
 * scene and records it there. That record is what tells the next unload which scene to remove.
 */
#include "Sources/Features/SagaMap/Services/SagaMapService.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Scene/SceneManager.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Levels/LevelTypes.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace Ostrel {

SagaMapService::SagaMapService(Contexts& contexts, engine::SceneManager& scenes, engine::Runtime& runtime)
    : _contexts(contexts)
    , _scenes(scenes)
    , _runtime(runtime) {}

void SagaMapService::RequestSagaMapLoad(const std::shared_ptr<ZoneList>& zoneList,
                                        const std::shared_ptr<ZoneConfig>& zoneConfig) {
    _contexts.input().CreateEntity()->AddSagaMapLoadRequest(zoneList, zoneConfig);
}

void SagaMapService::RequestSagaMapUnload() {
    _contexts.input().CreateEntity()->isSagaMapUnloadRequest(true);
}

engine::Task<> SagaMapService::LoadSagaMap(std::shared_ptr<ZoneConfig> zoneConfig) {
    co_await UnloadCurrentSagaMap();
    co_await LoadNewSagaMap(std::move(zoneConfig));
}

engine::Task<> SagaMapService::UnloadSagaMap() {
    co_await UnloadCurrentSagaMap();
}

engine::Task<> SagaMapService::UnloadCurrentSagaMap() {
    MetaContext& meta = _contexts.meta();
    if (!meta.hasLoadedSagaMap())
        co_return;
    // Copied, because the record may be replaced or removed while the awaits below are suspended.
    const std::string sceneName = meta.loadedSagaMap().sceneName;
    // A scene that is already gone is skipped, but its record is still cleared below.
    if (_scenes.IsLoaded(sceneName))
        co_await _scenes.UnloadSceneAsync(sceneName);
    co_await _scenes.ReleaseUnusedAssetsAsync();
    if (meta.hasLoadedSagaMap())
        meta.RemoveLoadedSagaMap();
}

engine::Task<> SagaMapService::LoadNewSagaMap(std::shared_ptr<ZoneConfig> zoneConfig) {
    // The previous map is already unloaded at this point; the exception ends the load as a failed
    // task.
    if (!zoneConfig || zoneConfig->sagaMap.empty())
        throw std::runtime_error("the zone names no saga map");
    const std::string sceneName = zoneConfig->sagaMap;
    co_await _scenes.LoadSceneAsync(sceneName, engine::LoadMode::Additive);
    co_await _runtime.EndOfFrame();
    _scenes.SetActiveScene(sceneName);
    // Written last, so a load that fails on the way leaves no record of a map.
    _contexts.meta().ReplaceLoadedSagaMap(sceneName, zoneConfig);
    _runtime.log().Info(kLogSource, "LoadedSagaMap: scene {}", sceneName);
}

} // namespace Ostrel
