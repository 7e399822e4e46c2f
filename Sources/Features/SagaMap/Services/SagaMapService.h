#pragma once

#include "Engine/Core/Task.h"

#include <memory>
#include <string_view>

class Contexts;

namespace engine {
class Runtime;
class SceneManager;
} // namespace engine

namespace Ostrel {

class ZoneConfig;
class ZoneList;

// Loads and unloads the saga-map scenes, one at a time. Requests are input
// entities for the saga-map systems; the tasks are what those systems run.
class SagaMapService {
public:
    static constexpr std::string_view kLogSource = "SagaMapService";

    SagaMapService(Contexts& contexts, engine::SceneManager& scenes, engine::Runtime& runtime);
    virtual ~SagaMapService() = default;

    void RequestSagaMapLoad(const std::shared_ptr<ZoneList>& zoneList,
                            const std::shared_ptr<ZoneConfig>& zoneConfig);
    void RequestSagaMapUnload();

    // Unloads the map shown, then loads the zone's map as the active scene.
    virtual engine::Task<> LoadSagaMap(std::shared_ptr<ZoneConfig> zoneConfig);
    virtual engine::Task<> UnloadSagaMap();

    engine::Runtime& runtime() { return _runtime; }

private:
    engine::Task<> UnloadCurrentSagaMap();
    engine::Task<> LoadNewSagaMap(std::shared_ptr<ZoneConfig> zoneConfig);

    Contexts& _contexts;
    engine::SceneManager& _scenes;
    engine::Runtime& _runtime;
};

} // namespace Ostrel
