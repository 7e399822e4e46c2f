/*
 * Measures two gameplay services without booting the game: spawning through the object pool, and a
 * pass of the timer system. Each benchmark wires contexts, runtime and services by hand before its
 * timed loop. The loop then repeats one steady state, with an instance waiting in the pool or with
 * all timers still pending.
 */
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/UpdateLoops/FrameTimer.h"
#include "Sources/Features/EntityId/Systems/EntityIdAssignSystem.h"
#include "Sources/Features/ObjectPool/Services/GameplayObjectPoolService.h"
#include "Sources/Features/ObjectPool/Services/TemplateSpawnService.h"
#include "Sources/Features/SceneObjectEntity/SceneObjectEntity.h"
#include "Sources/Features/SceneObjectEntity/Services/EntityProcessorService.h"
#include "Sources/Features/Timer/Services/TimerService.h"
#include "Sources/Features/Timer/Systems/TimerSystem.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace Ostrel {
namespace {

// Spawn and despawn of a template of 10 objects (a root with a bridge and 9
// children) through the gameplay pool, after the first instance exists.
void BM_GameplayPoolSpawnDespawnTenObjects(benchmark::State& state) {
    Contexts contexts;
    // The processor list is empty, so no entity processor adds to the spawn time.
    auto service =
        std::make_shared<EntityProcessorService>(std::vector<EntityProcessorService::NamedProcessor>{});
    auto container = engine::DiContainer::Create("Benchmark");
    engine::Runtime runtime;
    container->Bind<Contexts>().FromInstance(contexts);
    container->Bind<EntityProcessorService>().FromInstance(service);
    container->Build();
    // Initialised before the first spawn, so it is in place when the first instance's entity
    // appears.
    EntityIdAssignSystem assign(contexts);
    assign.Initialize();

    engine::GameObject& root = runtime.CreateGameObject("Projectile");
    root.SetActive(false);
    root.AddComponent<SceneObjectEntity>();
    for (int i = 0; i < 9; ++i)
        runtime.CreateGameObject("Part" + std::to_string(i)).transform().SetParent(&root.transform());
    TemplateSpawnService spawner(*container, contexts, runtime);
    GameplayObjectPoolService pool(spawner, contexts, runtime);
    // Makes the first instance and returns it to the pool, so the timed loop reuses it instead of
    // cloning the template.
    pool.Despawn(pool.Spawn(root));

    for (auto _ : state) {
        engine::GameObject& instance = pool.Spawn(root);
        benchmark::DoNotOptimize(&instance);
        pool.Despawn(instance);
    }
}
BENCHMARK(BM_GameplayPoolSpawnDespawnTenObjects);

// One fixed step's timer pass over 1,000 pending timers, none of them due.
void BM_TimerSystemThousandPendingTimers(benchmark::State& state) {
    Contexts contexts;
    engine::Runtime runtime;
    FrameTimer frameTimer(runtime.time());
    frameTimer.Start();
    TimerService timers(contexts, frameTimer);
    TimerSystem system(contexts);
    system.Init(frameTimer, runtime.log());
    int fired = 0;
    // The delays run from 1,000 to 1,999 seconds, and the runtime is never stepped, so scaled time
    // stands still and every pass meets the same 1,000 timers.
    for (int i = 0; i < 1000; ++i)
        timers.SetTimer(1000.0f + static_cast<float>(i), TimeMode::Scaled, [&fired] { ++fired; });
    for (auto _ : state)
        system.Execute();
    benchmark::DoNotOptimize(fired);
}
BENCHMARK(BM_TimerSystemThousandPendingTimers);

} // namespace
} // namespace Ostrel
