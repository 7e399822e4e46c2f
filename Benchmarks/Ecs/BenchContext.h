// A small context for the framework's benchmarks.
#pragma once

#include "Engine/Ecs/Ecs.h"

#include <benchmark/benchmark.h>

#include <string>
#include <typeindex>
#include <vector>

namespace ecs_bench {

// Serves three indices, Value, Id and Toggle, so a component is told apart by its index and not by
// its type.
struct ValueComponent : ecs::IComponent {
    int value = 0;
};
struct PointComponent : ecs::IComponent {
    float x = 0;
    float y = 0;
};
struct FlagComponent : ecs::IComponent {};

// Twelve components: Value, Point, Id, Toggle and eight markers.
struct BenchLookup {
    // Spelled like the generated component lookups this stands in for.
    // NOLINTBEGIN(readability-identifier-naming)
    static constexpr int Value = 0;
    static constexpr int Point = 1;
    static constexpr int Id = 2;
    static constexpr int Toggle = 3;
    static constexpr int FirstMarker = 4;
    // Four components plus eight markers, indices 4 to 11. The lists in names() and types() must
    // keep this length and the order of the indices.
    static constexpr int TotalComponents = 12;
    // NOLINTEND(readability-identifier-naming)

    static const std::vector<std::string>& names() {
        static const std::vector<std::string> list{"Value", "Point", "Id", "Toggle", "M0", "M1",
                                                   "M2",    "M3",    "M4", "M5",     "M6", "M7"};
        return list;
    }
    static std::vector<std::type_index> types() {
        std::vector<std::type_index> list{typeid(ValueComponent), typeid(PointComponent),
                                          typeid(ValueComponent), typeid(ValueComponent)};
        // The first four types are listed by hand; the loop adds the eight markers, which share
        // one type.
        for (int i = FirstMarker; i < TotalComponents; ++i) {
            list.emplace_back(typeid(FlagComponent));
        }
        return list;
    }
};

class BenchEntity : public ecs::Entity {
public:
    const ValueComponent& value() const { return Get<ValueComponent>(BenchLookup::Value); }
    void AddValue(int newValue) { Put(BenchLookup::Value, newValue, false); }
    void ReplaceValue(int newValue) { Put(BenchLookup::Value, newValue, true); }
    void AddId(int newValue) { Put(BenchLookup::Id, newValue, false); }
    void AddToggle(int newValue) { Put(BenchLookup::Toggle, newValue, false); }
    void RemoveToggle() { RemoveComponent(BenchLookup::Toggle); }
    void AddPoint(float newX, float newY) {
        // The fields are filled in before the component is added, so anything told of the addition
        // sees the final values.
        auto* c = CreateComponent<PointComponent>(BenchLookup::Point);
        c->x = newX;
        c->y = newY;
        AddComponent(BenchLookup::Point, c);
    }
    void SetMarker(int marker, bool value) {
        // Markers hold no data, so all entities can share one instance. The marker must be 0 to 7:
        // 7 gives index 11, the last one.
        static FlagComponent shared;
        SetFlag(BenchLookup::FirstMarker + marker, shared, value);
    }

private:
    // Both branches fill a newly requested component before handing it over. A replacement thus
    // never changes the old component's value in place, and the entity goes through
    // ReplaceComponent.
    void Put(int index, int newValue, bool replace) {
        auto* c = CreateComponent<ValueComponent>(index);
        c->value = newValue;
        if (replace) {
            ReplaceComponent(index, c);
        } else {
            AddComponent(index, c);
        }
    }
};

using BenchMatcher = ecs::Matcher<BenchEntity>;

class BenchContext : public ecs::Context<BenchEntity> {
public:
    BenchContext()
        : Context(BenchLookup::TotalComponents, 0,
                  ecs::ContextInfo{"Bench", BenchLookup::names(), BenchLookup::types()}) {}
};

// Reports the time per entity of a benchmark that handles `entities` per iteration.
inline void ReportPerEntity(benchmark::State& state, std::int64_t entities) {
    // The rate counter multiplies the entities by the iterations and divides by the time;
    // inverting that gives seconds per entity. With 1,000 entities and 2 microseconds per
    // iteration it reports 2 nanoseconds.
    state.counters["per_entity"] =
        benchmark::Counter(static_cast<double>(entities),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace ecs_bench
