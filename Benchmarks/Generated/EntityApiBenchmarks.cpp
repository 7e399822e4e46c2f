// Steady-state cost of the generated accessors, per operation.
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Generated/ContextsExtensions.h"
#include "Sources/Generated/Events/Interfaces/IHealthListener.h"
#include "Sources/Generated/Game/GameMatcher.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Add then remove a data component on an entity that also sits in a few groups.
void BM_AddRemoveData(benchmark::State& state) {
    Contexts contexts;
    GameContext& game = contexts.game();
    // The groups are made before the entity, so each AddHealth and RemoveHealth in the loop also
    // has to update group membership. The entity has Unit throughout, so it enters and leaves both
    // the Health group and the Health with Unit group on each pass. It never gets Enemy, so the
    // third group stays without it.
    game.GetGroup(GameMatcher::Health());
    game.GetGroup(GameMatcher::AllOf({GameMatcher::Health(), GameMatcher::Unit()}));
    game.GetGroup(GameMatcher::AllOf({GameMatcher::Enemy()}).NoneOf({GameMatcher::Dead()}));
    GameEntity* entity = game.CreateEntity();
    entity->AddUnit(nullptr);
    for (auto _ : state) {
        entity->AddHealth(3);
        entity->RemoveHealth();
    }
}
BENCHMARK(BM_AddRemoveData);

void BM_ReplaceData(benchmark::State& state) {
    Contexts contexts;
    GameEntity* entity = contexts.game().CreateEntity();
    // Health is present before the loop, so the first timed ReplaceHealth already finds a
    // component. The pre-increment then writes 1, 2, 3 and so on, a value different from the
    // stored one.
    entity->AddHealth(0);
    int value = 0;
    for (auto _ : state) {
        entity->ReplaceHealth(++value);
    }
}
BENCHMARK(BM_ReplaceData);

void BM_FlagToggle(benchmark::State& state) {
    Contexts contexts;
    GameEntity* entity = contexts.game().CreateEntity();
    for (auto _ : state) {
        // Each pass ends with the flag cleared, so both calls change it. The reported time covers
        // two changes, not one.
        entity->isDead(true);
        entity->isDead(false);
    }
}
BENCHMARK(BM_FlagToggle);

void BM_HasAndRead(benchmark::State& state) {
    Contexts contexts;
    GameEntity* entity = contexts.game().CreateEntity();
    entity->AddHealth(3);
    for (auto _ : state) {
        benchmark::DoNotOptimize(entity->hasHealth() ? entity->health().value : 0);
    }
}
BENCHMARK(BM_HasAndRead);

// A unique component read on its context: group look-up plus single entity.
void BM_UniqueRead(benchmark::State& state) {
    Contexts contexts;
    // Set before the loop because the timed line reads gameState() without first asking whether it
    // exists.
    contexts.meta().ReplaceGameState(Ostrel::GameState::Gameplay, Ostrel::GameState::None);
    for (auto _ : state) {
        benchmark::DoNotOptimize(contexts.meta().gameState().current);
    }
}
BENCHMARK(BM_UniqueRead);

void BM_UniqueReplace(benchmark::State& state) {
    Contexts contexts;
    contexts.game().ReplaceScore(0.0f);
    float value = 0.0f;
    for (auto _ : state) {
        contexts.game().ReplaceScore(value += 1.0f);
    }
}
BENCHMARK(BM_UniqueReplace);

class QuietHealthListener : public IHealthListener {
public:
    // The benchmark only adds and removes the listener and never touches health, so an empty body
    // is enough.
    void OnHealth(GameEntity*, int) override {}
};

void BM_ListenerAddRemove(benchmark::State& state) {
    Contexts contexts;
    GameEntity* entity = contexts.game().CreateEntity();
    QuietHealthListener quiet;
    IHealthListener* listener = &quiet;
    entity->AddHealthListener(listener);
    for (auto _ : state) {
        entity->AddHealthListener(listener);
        entity->RemoveHealthListener(listener);
    }
}
BENCHMARK(BM_ListenerAddRemove);

void BM_EntityIdLookup(benchmark::State& state) {
    Contexts contexts;
    std::vector<GameEntity*> entities;
    for (int id = 0; id < 1000; ++id) {
        GameEntity* entity = contexts.game().CreateEntity();
        entity->AddEntityId(id);
    }
    int id = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ContextsExtensions::GetEntityWithEntityId(contexts.game(), id));
        // 7 and 1000 share no factor, so the walk visits all 1000 ids before repeating: 0, 7, up
        // to 994, then 1001 % 1000 = 1.
        id = (id + 7) % 1000;
    }
}
BENCHMARK(BM_EntityIdLookup);

} // namespace
