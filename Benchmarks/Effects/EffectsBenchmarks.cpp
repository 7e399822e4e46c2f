// The per-frame cost of the effects: a drop-particle frame (the emitter's
// step and the steering pass over its full buffer of 32 particles), and one
// simulation step of 1,000 live particles. Heap allocations are counted, to
// show that a steady frame allocates nothing.
#include "Benchmarks/Support/AllocationCounter.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Ui/ParticleSystem.h"
#include "Engine/Ui/UiParticle.h"
#include "Sources/Utils/Vfx/DropParticles.h"

#include <benchmark/benchmark.h>

namespace {

// Both the simulation and the steering get this same step, so they advance through equal time in
// each iteration.
constexpr float kFrame = 1.0f / 60.0f;
// Particles that outlive any run, so every iteration sees the same load.
constexpr float kLongLife = 1.0e9f;

// Fills the system in one burst: with looping off and a zero emission rate, Emit is the only
// source of particles. The cap is set to the same count before Emit, so the burst has room for
// exactly that many.
engine::ParticleSystem& MakeSystem(engine::GameObject& object, int count) {
    auto& system = object.AddComponent<engine::ParticleSystem>();
    system.playOnAwake = false;
    system.looping = false;
    system.emissionRate = 0.0f;
    // At 60 steps a second, 1.0e9 seconds is about 6e10 steps, far more than a run makes.
    system.startLifetime = kLongLife;
    system.startSpeed = 1.0f;
    system.maxParticles = count;
    system.Play(false);
    system.Emit(count);
    return system;
}

void BM_DropParticlesFrame32(benchmark::State& state) {
    engine::Runtime runtime;
    engine::GameObject& target = runtime.CreateGameObject("Counter");
    target.transform().SetPosition({300.0f, 500.0f, 0.0f});
    engine::GameObject& object = runtime.CreateGameObject("Drops");
    object.AddComponent<engine::UiParticle>();
    engine::ParticleSystem& system = MakeSystem(object, static_cast<int>(Ostrel::DropParticles::kBufferSize));
    auto& drop = object.AddComponent<Ostrel::DropParticles>();
    object.GetComponent<engine::UiParticle>()->RefreshParticles();
    drop.destination = engine::Ref<engine::GameObject>(target);
    system.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    // Taken after the objects are built and the burst is emitted, so their allocations stay out of
    // the count.
    const long long allocationsBefore = benchmark_support::AllocationCount();
    for (auto _ : state) {
        // Simulate and Steer are called directly, not through a runtime step, so the rest of an
        // engine frame is not in the time.
        system.Simulate(kFrame);
        drop.Steer(kFrame);
        benchmark::ClobberMemory();
    }
    // Averaging separates one-off growth from a steady cost: 3 allocations over 1,000 iterations
    // read as 0.003, while one in every frame reads as 1.
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["particles"] = system.particleCount();
    state.counters["allocations_per_frame"] =
        static_cast<double>(benchmark_support::AllocationCount() - allocationsBefore) / iterations;
}
BENCHMARK(BM_DropParticlesFrame32)->Unit(benchmark::kMicrosecond);

// No UiParticle or DropParticles is attached here, so the time is that of the simulation alone.
void BM_Simulate1000Particles(benchmark::State& state) {
    engine::Runtime runtime;
    engine::GameObject& object = runtime.CreateGameObject("Confetti");
    engine::ParticleSystem& system = MakeSystem(object, 1000);
    const long long allocationsBefore = benchmark_support::AllocationCount();
    for (auto _ : state) {
        system.Simulate(kFrame);
        benchmark::ClobberMemory();
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["particles"] = system.particleCount();
    state.counters["allocations_per_frame"] =
        static_cast<double>(benchmark_support::AllocationCount() - allocationsBefore) / iterations;
}
BENCHMARK(BM_Simulate1000Particles)->Unit(benchmark::kMicrosecond);

} // namespace
