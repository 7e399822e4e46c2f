// Costs of the saga map: one map load of a zone with six levels, its
// real-time wait left out, and one frame of the map's per-frame views (the
// scroll feed, the culler, the virtual camera and the 3D-button ray).
#include "Engine/Core/Runtime.h"
#include "Engine/Render/VirtualCamera.h"
#include "Engine/Scene/SceneManager.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/GameHost.h"
#include "Sources/Features/GameState/Services/GameStateService.h"
#include "Sources/Features/Levels/LevelTypes.h"
#include "Sources/Features/Levels/Services/LevelService.h"
#include "Sources/Features/Levels/Systems/LevelChains.h"
#include "Sources/Features/SagaMap/Services/SagaMapService.h"
#include "Sources/Features/SagaMap/Views/SagaMapCamera.h"
#include "Sources/Features/SagaMap/Views/SagaMapLevelButtonsRegistry.h"
#include "Sources/Features/SagaMap/Views/SagaMapViews.h"
#include "Sources/Features/Saves/SaveKeys.h"
#include "Sources/Features/Saves/Services/IStorageService.h"
#include "Sources/Features/Ui/Buttons3D/Button3DRaycaster.h"
#include "Sources/Features/Ui/Panels/UiScroller.h"
#include "Sources/Generated/ContextsExtensions.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Ostrel {
namespace {

constexpr float kFrame = 1.0f / 30.0f;
constexpr int kButtons = 6;

// The game booted from the real content into the main menu, the first
// zone grown to six levels, progress in memory.
class BootedMenu {
public:
    BootedMenu() {
        host.emplace(runtime,
                     GameHostOptions{.contentRoot = OSTREL_CONTENT_DIR, .contexts = &contexts, .seed = 5});
        auto& registry = host->assets().Load<ZoneListRegistryConfig>("Configs/Levels/ZoneListRegistry");
        auto& levels = registry.zoneLists[0]->zones[0]->levels;
        // Repeats the zone's last level until there are six: with three levels, the third also
        // fills places four to six. The zone must hold at least one level, since back() on an
        // empty list is undefined. This runs before Start, so the game boots with the grown zone.
        while (levels.size() < static_cast<std::size_t>(kButtons))
            levels.push_back(levels.back());
        host->Start();
        // hasGameState() is tested before gameState() is read, so the short circuit keeps the read
        // from happening while no state exists.
        StepWhile([&] {
            return !contexts.meta().isSaveLoaded() || !contexts.meta().hasGameState() ||
                   contexts.meta().gameState().current != GameState::TitleScreen;
        });
        Core().Resolve<IStorageService>().SetBool(
            std::string(SaveKeys::tutorialPrefix) + "RandomUnitButtonTutorial", true);
        Core().Resolve<GameStateService>().SetState(GameState::MainMenu);
        // Waits for both a loaded map and the end of any load still in progress.
        StepWhile([&] { return !contexts.meta().hasLoadedSagaMap() || Loading(); });
    }
    engine::DiContainer& Core() { return *host->scenes().ContainerOf("Core"); }
    SagaMapService& Maps() { return Core().Resolve<SagaMapService>(); }
    bool Loading() { return contexts.input().hasSagaMapLoading(); }
    void StepWhile(const std::function<bool()>& condition) {
        // Gives up after 600 frames, 20 seconds of game time, and returns without an error.
        // Callers that depend on the condition have to check the outcome themselves.
        for (int frame = 0; frame < 600 && condition(); ++frame)
            runtime.Step(kFrame);
    }
    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame)
            runtime.Step(kFrame);
    }

    engine::Runtime runtime;
    Contexts contexts;
    // Optional so that it can be built in the constructor body. Declared last so that it is
    // destroyed first, as it is built on the runtime and a pointer to the contexts.
    std::optional<GameHost> host;
};

void BM_SagaMapLoadWithSixButtons(benchmark::State& state) {
    BootedMenu game;
    MetaEntity* track =
        ContextsExtensions::GetEntityWithZoneList(game.contexts.meta(), ZoneListType::Default);
    const auto zoneList = track->zoneList().value;
    int buttons = 0;
    for (auto _ : state) {
        // The request and the wait stay outside the timing, so only the frames from the end of the
        // wait until Loading() turns false are measured.
        state.PauseTiming();
        game.Maps().RequestSagaMapLoad(zoneList, zoneList->zones[0]);
        // The cast drops any fraction and the added frame makes up for it: a delay of 0.25 s would
        // be 7.5 frames, cut to 7 and raised to 8.
        game.Frames(static_cast<int>(kLevelChainDelaySeconds / kFrame) + 1);
        state.ResumeTiming();
        game.StepWhile([&] { return game.Loading(); });
        state.PauseTiming();
        game.Frames(1); // the buttons spawn when the load is announced
        const auto* registry = game.host->scenes().FindFirstInLoadedScenes<SagaMapLevelButtonsRegistry>();
        // A missing registry counts as zero buttons, which makes the check after the loop fail.
        buttons = registry != nullptr ? registry->ButtonCount() : 0;
        // The benchmark loop stops the timer itself when it finishes, so the timer must be running
        // again before the pass ends.
        state.ResumeTiming();
    }
    // Tests the count from the last pass only, as each pass overwrites it.
    if (buttons != kButtons)
        state.SkipWithError("the map did not spawn six buttons");
}
BENCHMARK(BM_SagaMapLoadWithSixButtons)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

// One frame of the map's views in the main menu, the pointer resting over a button.
void BM_SagaMapViewsFrame(benchmark::State& state) {
    BootedMenu game;
    game.Frames(2);
    auto& scenes = game.host->scenes();
    auto* camera = scenes.FindFirstInLoadedScenes<SagaMapCamera>();
    auto* culler = scenes.FindFirstInLoadedScenes<SagaMapCameraCuller>();
    auto* raycaster = scenes.FindFirstInLoadedScenes<Button3DRaycaster>();
    // A missing camera gives null here instead of a crash, and the checks below then report it
    // before the loop starts.
    UiScroller* scroller = camera != nullptr ? camera->scroll.Get() : nullptr;
    engine::VirtualCamera* vcam = camera != nullptr ? camera->vcam.Get() : nullptr;
    if (camera == nullptr || culler == nullptr || raycaster == nullptr) {
        state.SkipWithError("the map's camera, culler or raycaster is missing");
        return;
    }
    if (scroller == nullptr || vcam == nullptr) {
        state.SkipWithError("the map camera names no scroller or virtual camera");
        return;
    }
    // The four views are called directly, without runtime.Step, so the rest of the engine's frame
    // is not part of the figure.
    for (auto _ : state) {
        scroller->Tick();
        culler->Check();
        vcam->UpdatePose();
        raycaster->Cast();
    }
}
BENCHMARK(BM_SagaMapViewsFrame)->Unit(benchmark::kNanosecond);

} // namespace
} // namespace Ostrel
