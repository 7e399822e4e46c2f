// Cost of a frame with 1,000 delayed calls pending on the scene's Timer, half
// on the scaled clock and half in real time, none of them due.
#include "Engine/Core/Runtime.h"
#include "_OstrelCommon/Scripts/Util/Timer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

void BM_FrameWith1000PendingDelays(benchmark::State& state) {
    engine::Runtime runtime;
    runtime.CreateGameObject("Timer").AddComponent<Ostrel::Common::Timer>();
    runtime.Step(1.0f / 60.0f);
    std::vector<std::shared_ptr<Ostrel::Common::Timer::Task>> tasks;
    int calls = 0;
    tasks.reserve(1000);
    for (int i = 0; i < 1000; ++i) {
        tasks.push_back(Ostrel::Common::Timer::InvokeDelayed(
            1.0e6f, [&calls] { ++calls; }, i % 2 == 0));
    }
    runtime.Step(1.0f / 60.0f);
    for (auto _ : state) {
        runtime.Step(1.0f / 60.0f);
    }
    if (calls != 0) {
        state.SkipWithError("a delayed call ran early");
    }
    state.counters["pending"] = static_cast<double>(tasks.size());
}
BENCHMARK(BM_FrameWith1000PendingDelays)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
    engine::Runtime runtime;
    runtime.CreateGameObject("Timer").AddComponent<Ostrel::Common::Timer>();
    runtime.Step(1.0f / 60.0f);
    for (auto _ : state) {
        runtime.Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

} // namespace
