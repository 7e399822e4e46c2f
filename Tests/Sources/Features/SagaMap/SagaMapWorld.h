// The booted game with the saga map's helpers: the first tutorial done (so
// the map shows), and what the map loads left behind.
#pragma once

#include "Sources/Features/SagaMap/Services/SagaMapService.h"
#include "Sources/Features/SagaMap/Views/Level3DButton.h"
#include "Sources/Features/SagaMap/Views/SagaMapCamera.h"
#include "Sources/Features/SagaMap/Views/SagaMapLevelButtonsRegistry.h"
#include "Sources/Generated/Events/Interfaces/IAnyLoadedSagaMapListener.h"
#include "Tests/Sources/Features/Levels/LevelFlowWorld.h"

#include <string>
#include <vector>

namespace Ostrel::Testing {

// Every map load the meta context announces, by scene name.
class MapLoadRecorder final : public IAnyLoadedSagaMapListener {
public:
    // Appends in the order the events arrive and keeps repeats, so a scene loaded twice is listed
    // twice.
    void OnAnyLoadedSagaMap(MetaEntity*, const std::string& sceneName,
                            const std::shared_ptr<ZoneConfig>&) override {
        scenes.push_back(sceneName);
    }
    std::vector<std::string> scenes;
};

class SagaMapTest : public LevelFlowTest {
protected:
    // Boot comes first, since the storage and the contexts used after it belong to the booted
    // game. Loads announced while Boot runs are not in maps_, because the listener is added only
    // afterwards.
    void BootWithTutorialDone(const std::function<void(ZoneListRegistryConfig&)>& configure = {}) {
        Boot(configure);
        Storage().SetBool(std::string(SaveKeys::tutorialPrefix) + "RandomUnitButtonTutorial", true);
        // The entity gets a bare pointer to maps_, which stays owned by the fixture.
        contexts_.meta().CreateEntity()->AddAnyLoadedSagaMapListener(
            static_cast<IAnyLoadedSagaMapListener*>(&maps_));
    }
    SagaMapService& Maps() { return host_->scenes().ContainerOf("Core")->Resolve<SagaMapService>(); }
    std::string LoadedMap() {
        return contexts_.meta().hasLoadedSagaMap() ? contexts_.meta().loadedSagaMap().sceneName
                                                   : std::string();
    }
    std::vector<std::string> MapScenes() {
        std::vector<std::string> scenes;
        // rfind with position 0 can match only at the start, so this is a prefix test: "SagaMap1"
        // would pass and "OldSagaMap" would not.
        for (const std::string& name : host_->scenes().LoadedScenes())
            if (name.rfind("SagaMap", 0) == 0)
                scenes.push_back(name);
        return scenes;
    }
    // Steps until no map load runs; false when none finished in time.
    bool MapSettled() {
        // The wait ends at once when no loading flag is set, so a request made just now gets one
        // frame to be picked up first.
        Frames(1);
        return StepUntil([&] { return !contexts_.input().hasSagaMapLoading(); }, 5.0f);
    }
    // zone indexes TrackConfig()->zones directly, so it must be 0 or more and below the number of
    // zones.
    void ShowMap(int zone) {
        Maps().RequestSagaMapLoad(TrackConfig(), TrackConfig()->zones[static_cast<std::size_t>(zone)]);
        // A failed ASSERT leaves only ShowMap, and the calling test runs on.
        ASSERT_TRUE(MapSettled());
        Frames(2);
    }
    SagaMapLevelButtonsRegistry* Registry() {
        return host_->scenes().FindFirstInLoadedScenes<SagaMapLevelButtonsRegistry>();
    }
    SagaMapCamera* Camera() { return host_->scenes().FindFirstInLoadedScenes<SagaMapCamera>(); }
    // Returns -1 when no zone is loaded, which keeps that case apart from zone 0.
    int LoadedZoneIndex() {
        return contexts_.meta().hasLoadedZone() ? contexts_.meta().loadedZone().index : -1;
    }

    MapLoadRecorder maps_;
};

} // namespace Ostrel::Testing
