// Per-entity costs of the framework's hot paths, for 1,000 and 10,000 entities.
#include "Benchmarks/Ecs/BenchContext.h"

#include <benchmark/benchmark.h>

#include <random>

namespace ecs_bench {
namespace {

using L = BenchLookup;

// Create entities with two components, then destroy them all. The context
// watches both components with a group, as a game context would.
void CreateAndDestroyWithTwoComponents(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    BenchContext context;
    context.GetGroup(BenchMatcher::AllOf({L::Value}));
    context.GetGroup(BenchMatcher::AllOf({L::Point}));
    std::vector<BenchEntity*> made(static_cast<std::size_t>(count));
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            BenchEntity* e = context.CreateEntity();
            e->AddValue(i);
            e->AddPoint(1.0f, 2.0f);
            made[static_cast<std::size_t>(i)] = e;
        }
        for (BenchEntity* e : made) {
            e->Destroy();
        }
    }
    ReportPerEntity(state, count);
}

// Add then remove one component on entities that belong to 8 groups over it.
void ToggleWithEightGroups(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    BenchContext context;
    for (int m = 0; m < 8; ++m) {
        context.GetGroup(BenchMatcher::AllOf({L::Toggle, L::FirstMarker + m}));
    }
    std::vector<BenchEntity*> entities;
    for (int i = 0; i < count; ++i) {
        BenchEntity* e = context.CreateEntity();
        e->AddValue(i);
        for (int m = 0; m < 8; ++m) {
            e->SetMarker(m, true);
        }
        entities.push_back(e);
    }
    for (auto _ : state) {
        for (BenchEntity* e : entities) {
            e->AddToggle(1);
        }
        for (BenchEntity* e : entities) {
            e->RemoveToggle();
        }
    }
    ReportPerEntity(state, count);
}

class ValueReactiveSystem : public ecs::ReactiveSystem<BenchEntity> {
public:
    explicit ValueReactiveSystem(BenchContext& context)
        : ReactiveSystem(context) {}
    std::int64_t sum = 0;

protected:
    std::unique_ptr<ecs::Collector<BenchEntity>> GetTrigger(ecs::Context<BenchEntity>& context) override {
        return context.CreateCollector(BenchMatcher::AllOf({L::Value}), ecs::GroupEvent::Added);
    }
    bool Filter(BenchEntity& entity) override { return entity.HasComponent(L::Value); }
    void Execute(const std::vector<BenchEntity*>& entities) override {
        for (BenchEntity* e : entities) {
            sum += e->value().value;
        }
    }
};

// Replace a component watched by a collector on every entity, then one
// reactive execute for the batch.
void ReplaceWithCollector(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    BenchContext context;
    auto system = ecs::MakeReactiveSystem<ValueReactiveSystem>(context);
    std::vector<BenchEntity*> entities;
    for (int i = 0; i < count; ++i) {
        BenchEntity* e = context.CreateEntity();
        e->AddValue(i);
        entities.push_back(e);
    }
    system->Run();
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (BenchEntity* e : entities) {
            e->ReplaceValue(round);
        }
        system->Run();
    }
    benchmark::DoNotOptimize(system->sum);
    ReportPerEntity(state, count);
}

using IdIndex = ecs::PrimaryEntityIndex<BenchEntity, int>;

int IdKey(const BenchEntity&, int, const ecs::IComponent* c) {
    return static_cast<const ValueComponent*>(c)->value;
}

std::vector<int> ShuffledKeys(int count) {
    std::vector<int> keys(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        keys[static_cast<std::size_t>(i)] = i * 7;
    }
    std::mt19937 random(42);
    std::shuffle(keys.begin(), keys.end(), random);
    return keys;
}

BenchContext& IndexedContext(BenchContext& context, int count) {
    context.AddEntityIndex(
        std::make_unique<IdIndex>("Id", context.GetGroup(BenchMatcher::AllOf({L::Id})), &IdKey));
    for (int i = 0; i < count; ++i) {
        context.CreateEntity()->AddId(i * 7);
    }
    return context;
}

// Primary-index lookup on the index object.
void PrimaryIndexLookup(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    BenchContext context;
    IndexedContext(context, count);
    const auto& index = context.GetEntityIndexAs<IdIndex>("Id");
    const auto keys = ShuffledKeys(count);
    for (auto _ : state) {
        for (int key : keys) {
            benchmark::DoNotOptimize(index.GetEntity(key));
        }
    }
    ReportPerEntity(state, count);
}

// Primary-index lookup as the generated lookups do it: index by name, then key.
void PrimaryIndexLookupByName(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    BenchContext context;
    IndexedContext(context, count);
    const auto keys = ShuffledKeys(count);
    for (auto _ : state) {
        for (int key : keys) {
            benchmark::DoNotOptimize(context.GetEntityIndexAs<IdIndex>("Id").GetEntity(key));
        }
    }
    ReportPerEntity(state, count);
}

// Iterate a group reading one component of each member.
void IterateGroupReadingOneComponent(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    BenchContext context;
    auto& group = context.GetGroup(BenchMatcher::AllOf({L::Value}));
    for (int i = 0; i < count; ++i) {
        context.CreateEntity()->AddValue(i);
    }
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (BenchEntity* e : group) {
            sum += e->value().value;
        }
        benchmark::DoNotOptimize(sum);
    }
    ReportPerEntity(state, count);
}

// The floor for the group iteration above: the same values in a packed
// array, read in order. Measured beside it so that a loaded machine shows in
// both.
void IteratePackedArrayReference(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    std::vector<ValueComponent> values(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        values[static_cast<std::size_t>(i)].value = i;
    }
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (const ValueComponent& v : values) {
            sum += v.value;
        }
        benchmark::DoNotOptimize(sum);
    }
    ReportPerEntity(state, count);
}

BENCHMARK(CreateAndDestroyWithTwoComponents)->Arg(1000)->Arg(10000);
BENCHMARK(ToggleWithEightGroups)->Arg(1000)->Arg(10000);
BENCHMARK(ReplaceWithCollector)->Arg(1000)->Arg(10000);
BENCHMARK(PrimaryIndexLookup)->Arg(1000)->Arg(10000);
BENCHMARK(PrimaryIndexLookupByName)->Arg(1000)->Arg(10000);
BENCHMARK(IterateGroupReadingOneComponent)->Arg(1000)->Arg(10000);
BENCHMARK(IteratePackedArrayReference)->Arg(1000)->Arg(10000);

} // namespace
} // namespace ecs_bench
