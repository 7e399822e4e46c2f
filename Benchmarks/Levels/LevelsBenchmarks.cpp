// Costs of level loading: one load chain of the first level with its
// real-time wait left out, one fixed step of the level feature with nothing
// to do, and what loads alternating with restarts leave behind.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/GameHost.h"
#include "Sources/Features/GameState/GameStateTypes.h"
#include "Sources/Features/Levels/LevelTypes.h"
#include "Sources/Features/Levels/Services/LevelService.h"
#include "Sources/Features/Levels/Systems/LevelChains.h"
#include "Sources/Features/Levels/Systems/LevelSystem.h"
#include "Sources/Generated/ContextsExtensions.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Ostrel {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

// The game booted from the real content to its title screen, progress in memory.
class BootedGame {
public:
    BootedGame() {
        host.emplace(runtime,
                     GameHostOptions{.contentRoot = OSTREL_CONTENT_DIR, .contexts = &contexts, .seed = 5});
        host->Start();
        StepWhile([&] { return !contexts.meta().hasGameState() || !contexts.meta().isSaveLoaded(); });
    }
    LevelService& Levels() { return host->scenes().ContainerOf("Core")->Resolve<LevelService>(); }
    void StepWhile(const std::function<bool()>& condition) {
        for (int frame = 0; frame < 600 && condition(); ++frame)
            runtime.Step(kFrame);
    }
    bool Loading() { return contexts.input().hasLevelLoading(); }
    // Steps through the chain's real-time wait: the frames until it ends do nothing else.
    void PassTheWait() {
        const int frames = static_cast<int>(kLevelChainDelaySeconds / kFrame) + 1;
        for (int frame = 0; frame < frames; ++frame)
            runtime.Step(kFrame);
    }

    engine::Runtime runtime;
    Contexts contexts;
    std::optional<GameHost> host;
};

void BM_LevelChainOfTheFirstLevel(benchmark::State& state) {
    BootedGame game;
    const LevelDescriptor first = game.Levels().Descriptor(ZoneListType::Default, 0, 0);
    for (auto _ : state) {
        state.PauseTiming();
        game.Levels().RequestLevelLoad(first);
        game.PassTheWait();
        state.ResumeTiming();
        game.StepWhile([&] { return game.Loading(); });
    }
}
BENCHMARK(BM_LevelChainOfTheFirstLevel)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

// The level feature alone, in gameplay with a track and a loaded level, nothing requested.
void BM_LevelStepWithoutRequests(benchmark::State& state) {
    Contexts contexts;
    auto track = std::make_shared<ZoneList>();
    auto zone = std::make_shared<ZoneConfig>();
    zone->levels.push_back(std::make_shared<LevelConfig>());
    track->zones.push_back(zone);
    MetaEntity* entity = contexts.meta().CreateEntity();
    entity->AddZoneList(ZoneListType::Default, track);
    entity->AddMaxUnlockedZone(zone, 0);
    entity->AddMaxUnlockedLevel(zone->levels[0], 0);
    // Set before the feature is made, so its reactive systems have nothing collected: they run uninjected.
    contexts.meta().ReplaceGameState(GameState::Gameplay, GameState::PreGameplay);
    contexts.meta().ReplaceLoadedLevel(zone->levels[0], 0);
    LevelSystem feature(contexts);
    for (auto _ : state)
        feature.Execute();
}
BENCHMARK(BM_LevelStepWithoutRequests)->Unit(benchmark::kNanosecond);

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

// 100 loads alternating with restarts; the counters compare what is left after
// the 10th and after the 100th.
void BM_LoadsAlternatingWithRestarts(benchmark::State& state) {
    for (auto _ : state) {
        BootedGame game;
        int reloads = 0;
        int lastShip = 0;
        auto cycle = [&](int index) {
            if (index % 2 == 0)
                game.Levels().RequestLevelLoad(
                    game.Levels().Descriptor(ZoneListType::Default, 0, (index / 2) % 3));
            else
                game.Levels().RequestLevelRestart();
            game.runtime.Step(kFrame);
            game.StepWhile([&] { return game.Loading(); });
            // Each cycle must have made the level anew: a new ship object.
            for (const std::string& name : game.host->scenes().LoadedScenes())
                for (engine::GameObject* root :
                     game.runtime.RootObjects(game.host->scenes().FindLoaded(name)))
                    if (root->name() == "Ship" && root->instanceId() != lastShip) {
                        lastShip = root->instanceId();
                        ++reloads;
                    }
        };
        struct Snapshot {
            long resident;
            std::size_t entities, objects, reusable;
        };
        auto snapshot = [&] {
            return Snapshot{ResidentKilobytes(),
                            game.contexts.game().count() + game.contexts.meta().count() +
                                game.contexts.input().count() + game.contexts.ui().count(),
                            game.runtime.objectCount(),
                            game.contexts.game().reusableEntitiesCount() +
                                game.contexts.input().reusableEntitiesCount()};
        };
        for (int i = 0; i < 10; ++i)
            cycle(i);
        const Snapshot tenth = snapshot();
        for (int i = 10; i < 100; ++i)
            cycle(i);
        const Snapshot hundredth = snapshot();
        state.counters["residentGrowthPercent"] = 100.0 *
                                                  static_cast<double>(hundredth.resident - tenth.resident) /
                                                  static_cast<double>(tenth.resident);
        state.counters["entityDifference"] =
            static_cast<double>(hundredth.entities) - static_cast<double>(tenth.entities);
        state.counters["objectDifference"] =
            static_cast<double>(hundredth.objects) - static_cast<double>(tenth.objects);
        state.counters["reloads"] = reloads;
        state.counters["poolDifference"] =
            static_cast<double>(hundredth.reusable) - static_cast<double>(tenth.reusable);
    }
}
BENCHMARK(BM_LoadsAlternatingWithRestarts)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace Ostrel
