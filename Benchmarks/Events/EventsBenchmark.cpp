// One run of the four event features, as the variable step runs them.

#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Generated/Events/GameEventSystems.h"
#include "Sources/Generated/Events/InputEventSystems.h"
#include "Sources/Generated/Events/MetaEventSystems.h"
#include "Sources/Generated/Events/UiEventSystems.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kChangedEntities = 1000;
constexpr int kListeners = 10;

struct Counter : IAnyMaxHealthListener, IHealthListener {
    void OnAnyMaxHealth(GameEntity*, int value) override { sum += value; }
    void OnHealth(GameEntity*, int value) override { sum += value; }
    long long sum = 0;
};

struct World {
    World() {
        events.Add(std::make_unique<GameEventSystems>(contexts));
        events.Add(std::make_unique<MetaEventSystems>(contexts));
        events.Add(std::make_unique<UiEventSystems>(contexts));
        events.Add(std::make_unique<InputEventSystems>(contexts));
        for (int i = 0; i < kChangedEntities; ++i) {
            entities.push_back(contexts.game().CreateEntity());
        }
    }

    Contexts contexts;
    Feature events;
    std::vector<GameEntity*> entities;
    Counter listeners[kListeners];
};

void BM_EventFeaturesIdle(benchmark::State& state) {
    World world;
    for (GameEntity* entity : world.entities) {
        entity->AddHealth(1);
    }
    world.events.Execute();
    for (auto _ : state) {
        world.events.Execute();
    }
}
BENCHMARK(BM_EventFeaturesIdle);

// Times one run of the features after `change` was applied to every entity
// (the change itself is not timed).
template <class TChange>
void TimeRunsAfter(benchmark::State& state, World& world, TChange change) {
    int value = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++value;
        for (GameEntity* entity : world.entities) {
            change(*entity, value);
        }
        state.ResumeTiming();
        world.events.Execute();
    }
    benchmark::DoNotOptimize(world.listeners[0].sum);
    state.SetItemsProcessed(state.iterations() * kChangedEntities * kListeners);
}

// 1,000 entities changed MaxHealth; 10 listener entities each hold one
// Any listener, so every change is delivered 10 times.
void BM_EventFeaturesAnyAdded(benchmark::State& state) {
    World world;
    for (Counter& listener : world.listeners) {
        world.contexts.game().CreateEntity()->AddAnyMaxHealthListener(&listener);
    }
    TimeRunsAfter(state, world, [](GameEntity& entity, int value) { entity.ReplaceMaxHealth(value); });
}
BENCHMARK(BM_EventFeaturesAnyAdded)->Unit(benchmark::kMicrosecond);

// 1,000 entities changed Health; each has the same 10 listeners on itself.
void BM_EventFeaturesSelfAdded(benchmark::State& state) {
    World world;
    for (GameEntity* entity : world.entities) {
        for (Counter& listener : world.listeners) {
            entity->AddHealthListener(&listener);
        }
    }
    TimeRunsAfter(state, world, [](GameEntity& entity, int value) { entity.ReplaceHealth(value); });
}
BENCHMARK(BM_EventFeaturesSelfAdded)->Unit(benchmark::kMicrosecond);

} // namespace
