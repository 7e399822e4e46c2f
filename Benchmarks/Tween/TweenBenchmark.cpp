// Every heap allocation of the program is counted, so that a frame of the
// tween update can be shown to allocate nothing.
#include "Benchmarks/Support/AllocationCounter.h"
#include "Engine/Tween/TweenManager.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using engine::tween::Ease;
using engine::tween::kInfiniteLoops;
using engine::tween::LoopType;
using engine::tween::TweenManager;

// `count` float tweens that run for as long as the benchmark does (endless
// yoyo loops), each on its own value.
void MakeRunningTweens(TweenManager& manager, std::vector<float>& values, Ease ease) {
    manager.Reserve(values.size());
    for (float& value : values) {
        float* target = &value;
        manager.To([target] { return *target; }, [target](float v) { *target = v; }, 1.0f, 1.0f)
            .SetEase(ease)
            .SetLoops(kInfiniteLoops, LoopType::Yoyo);
    }
    manager.Update(1.0f / 60.0f, 1.0f / 60.0f); // every tween has started
}

void BM_UpdateRunningFloatTweens(benchmark::State& state) {
    TweenManager manager;
    std::vector<float> values(static_cast<std::size_t>(state.range(0)), 0.0f);
    MakeRunningTweens(manager, values, static_cast<Ease>(state.range(1)));
    const long long before = benchmark_support::AllocationCount();
    for (auto _ : state) {
        manager.Update(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
    }
    const long long allocations = benchmark_support::AllocationCount() - before;
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["tweens"] = static_cast<double>(manager.ActiveCount());
}
BENCHMARK(BM_UpdateRunningFloatTweens)
    ->Args({10000, static_cast<long>(Ease::Linear)})
    ->Args({10000, static_cast<long>(Ease::OutQuad)})
    ->Args({10000, static_cast<long>(Ease::InOutSine)})
    ->Unit(benchmark::kMicrosecond);

// The same tweens with an update callback each, the common case of a view
// that follows its tween.
void BM_UpdateRunningFloatTweensWithCallbacks(benchmark::State& state) {
    TweenManager manager;
    std::vector<float> values(static_cast<std::size_t>(state.range(0)), 0.0f);
    long long updates = 0;
    manager.Reserve(values.size());
    for (float& value : values) {
        float* target = &value;
        manager.To([target] { return *target; }, [target](float v) { *target = v; }, 1.0f, 1.0f)
            .SetLoops(kInfiniteLoops, LoopType::Yoyo)
            .OnUpdate([&updates] { ++updates; });
    }
    manager.Update(1.0f / 60.0f, 1.0f / 60.0f);
    const long long before = benchmark_support::AllocationCount();
    for (auto _ : state) {
        manager.Update(1.0f / 60.0f, 1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(updates);
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(benchmark_support::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_UpdateRunningFloatTweensWithCallbacks)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A pool in steady state: every frame some tweens end and as many new ones
// are made; the freed slots are reused.
void BM_CreateAndExpireTweens(benchmark::State& state) {
    TweenManager manager;
    std::vector<float> values(1000, 0.0f);
    manager.Reserve(2000);
    std::size_t next = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) {
            float* target = &values[next++ % values.size()];
            manager.To([target] { return *target; }, [target](float v) { *target = v; }, 1.0f, 0.5f);
        }
        manager.Update(1.0f / 60.0f, 1.0f / 60.0f);
    }
    state.counters["tweens"] = static_cast<double>(manager.ActiveCount());
}
BENCHMARK(BM_CreateAndExpireTweens)->Unit(benchmark::kMicrosecond);

} // namespace
