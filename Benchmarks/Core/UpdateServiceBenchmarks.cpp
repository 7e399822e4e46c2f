/*
 * Times an update pass over listeners that only add a number, so the result is mostly the
 * service's own cost of reaching them.
 */
#include "Sources/Core/UpdateLoops/UpdateService.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace Ostrel {
namespace {

struct CountingListener final : IUpdateListener {
    void OnUpdate(float dt) override { total += dt; }
    float total = 0.0f;
};

// One invocation of the update listeners, 1,000 of them, each registered
// through its own handle.
void BM_UpdateServiceInvokeThousandListeners(benchmark::State& state) {
    UpdateService service;
    // Sized once and never grown, because the service is given the listeners' addresses.
    std::vector<CountingListener> listeners(1000);
    // Dropping a handle ends its registration, so they are all kept until the loop is over.
    std::vector<engine::ScopedConnection> registrations;
    registrations.reserve(listeners.size());
    for (CountingListener& listener : listeners)
        registrations.push_back(service.Add(&listener));
    for (auto _ : state) {
        service.InvokeUpdate(0.016f);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(listeners.front().total);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_UpdateServiceInvokeThousandListeners);

} // namespace
} // namespace Ostrel
