// One fixed step of the haptics feature with ten moments of play pending
// (three enemy deaths, a new unit, the merge window opening, an ultimate, a
// focus tap, a hidden object found, a perk picked and play beginning), the
// moments themselves included: eight vibrations reach the device.
#include "Benchmarks/Support/AllocationCounter.h"
#include "Engine/Core/Log.h"
#include "Engine/Device/Haptics.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Storage/DeviceKeyValueStore.h"
#include "Engine/Storage/MemoryStorageFileSystem.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/GameState/GameStateTypes.h"
#include "Sources/Features/Haptics/Systems/HapticSystems.h"
#include "Sources/Features/Saves/Services/DevicePrefsDeviceStorageService.h"
#include "Sources/Generated/Input/InputCleanupSystems.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

using namespace Ostrel;

// Counts what it is asked to play.
class CountingHaptics final : public engine::Haptics {
public:
    // The log goes straight to the base class, which declares PlayPreset as the hook this class
    // overrides to count.
    explicit CountingHaptics(engine::Log& log)
        : Haptics(log) {}
    // Runs from the setup step on and is not set back between iterations, so whatever the untimed
    // steps play is counted as well.
    long long played = 0;

protected:
    // The preset itself is ignored; one call counts as one vibration.
    void PlayPreset(engine::HapticPreset /*preset*/) override { ++played; }
};

void BM_HapticStepWithTenTriggers(benchmark::State& state) {
    engine::Log log;
    engine::DeviceKeyValueStore store(
        "memory",
        engine::DeviceKeyValueStoreOptions{.fileSystem = std::make_shared<engine::MemoryStorageFileSystem>(),
                                           .lockFolder = false});
    DevicePrefsDeviceStorageService storage(store);
    CountingHaptics haptics(log);
    Contexts contexts;
    // Declared after the instances it binds, so on leaving the function it is released before
    // them.
    auto container = engine::DiContainer::Create("haptics");
    container->Bind<IDeviceStorageService>().FromInstance(storage);
    container->Bind<engine::Haptics>().FromInstance(haptics);
    container->Build();
    HapticSystems systems(contexts);
    InputCleanupSystems cleanup(contexts);
    // Injection needs the built container, and the systems have their services before Initialize
    // runs.
    systems.InjectSelfAndChildren(*container);
    systems.Initialize();

    // The entities are made once and reused: an iteration only raises flags or components on them,
    // so creating entities is no part of the measurement.
    std::array<GameEntity*, 3> enemies{};
    for (GameEntity*& enemy : enemies) {
        enemy = contexts.game().CreateEntity();
        enemy->AddEnemy(nullptr);
    }
    GameEntity* unit = contexts.game().CreateEntity();
    unit->AddUnit(nullptr);
    GameEntity* ultimate = contexts.game().CreateEntity();
    GameEntity* focused = contexts.game().CreateEntity();
    GameEntity* hidden = contexts.game().CreateEntity();
    hidden->AddHiddenObject(nullptr);
    GameEntity* perk = contexts.game().CreateEntity();
    UiEntity* window = contexts.ui().CreateEntity();
    window->isWindow(true);
    window->isMergeWindow(true);
    // The input cleanup comes last, after the haptic systems have run on the frame's input.
    auto step = [&] {
        systems.Execute();
        systems.Cleanup();
        cleanup.Execute();
        cleanup.Cleanup();
    };
    // Takes back what the next iteration raises, so that raising it is a change again. The unit
    // and the game state are missing here because the loop uses Replace on them, which needs no
    // removal first.
    auto reset = [&] {
        for (GameEntity* enemy : enemies)
            enemy->isDead(false);
        ultimate->isUltimateAttackRequest(false);
        focused->isFocusedCombatTarget(false);
        hidden->isFound(false);
        // AddActivePerk in the next iteration expects the component to be gone.
        if (perk->hasActivePerk())
            perk->RemoveActivePerk();
        window->isOpened(false);
    };
    // Works off the creation of the entities, so the first timed step does not pay for it.
    step();

    long long allocations = 0;
    for (auto _ : state) {
        for (GameEntity* enemy : enemies)
            enemy->isDead(true);
        unit->ReplaceUnit(nullptr);
        window->isOpened(true);
        ultimate->isUltimateAttackRequest(true);
        focused->isFocusedCombatTarget(true);
        hidden->isFound(true);
        perk->AddActivePerk(nullptr);
        contexts.meta().ReplaceGameState(GameState::Gameplay, GameState::PreGameplay);
        // Read after the ten triggers are raised: their time is measured, but only the allocations
        // of the step itself are counted.
        const long long before = benchmark_support::AllocationCount();
        step();
        allocations += benchmark_support::AllocationCount() - before;
        state.PauseTiming();
        reset();
        // The changes made by the reset are worked off here, untimed and uncounted, instead of
        // being left for the next timed step.
        step();
        state.ResumeTiming();
    }
    // An average over all iterations: 8,000 plays in 1,000 iterations give 8.
    state.counters["vibrations/iter"] =
        benchmark::Counter(static_cast<double>(haptics.played) / static_cast<double>(state.iterations()));
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HapticStepWithTenTriggers)->Unit(benchmark::kMicrosecond);

} // namespace
