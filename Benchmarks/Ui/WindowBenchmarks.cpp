// Opening and closing a window with its animation through the real steps of
// a frame (request, window systems, event delivery, sequence restart, tween
// updates), beside an idle frame of the same world.
#include "Benchmarks/Support/AllocationCounter.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Tween/TweenRunner.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/RectTransform.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Ui/Systems/UiSystem.h"
#include "Sources/Features/Ui/UiObjectEntity/UiObjectEntity.h"
#include "Sources/Features/Ui/Windows/Presentation/WindowAnimation.h"
#include "Sources/Features/Ui/Windows/Window.h"
#include "Sources/Generated/Events/MetaEventSystems.h"
#include "Sources/Generated/Events/UiEventSystems.h"
#include "Sources/Generated/Input/InputCleanupSystems.h"

#include <benchmark/benchmark.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A world with one animated window, closed and warmed up when the constructor returns, so that
// each benchmark starts from the same settled state.
class WindowWorld {
public:
    WindowWorld() {
        ui.Initialize();
        engine::GameObject& object = runtime.CreateGameObject("Shop");
        object.AddComponent<engine::RectTransform>();
        object.AddComponent<engine::CanvasGroup>();
        object.AddComponent<Ostrel::UiObjectEntity>().Init(contexts);
        window = &object.AddComponent<Ostrel::Window>();
        engine::GameObject& background = runtime.CreateGameObject("Background");
        background.transform().SetParent(&object.transform());
        background.AddComponent<engine::CanvasGroup>();
        engine::GameObject& panel = runtime.CreateGameObject("Panel");
        panel.transform().SetParent(&object.transform());
        // Added once the background and the panel exist: both targets must be set before Init,
        // which receives the tween manager.
        auto& animation = object.AddComponent<Ostrel::WindowAnimation>();
        animation.background = background.AddComponent<engine::RectTransform>();
        animation.mainPanel = panel.AddComponent<engine::RectTransform>();
        animation.Init(tweens.manager());
        // Warm up: pools, collectors and listener lists reach their working size.
        for (int i = 0; i < 3; ++i) {
            // One round is 80 frames; 40 frames of 1/60 s, about 0.67 s, give each direction time
            // to play out. Three rounds also leave the window closed.
            window->Open();
            Frames(40);
            window->Close();
            Frames(40);
        }
    }

    // The order carries a request through within one frame: the UI systems act on it, the cleanups
    // follow, the event systems tell the listeners, and the runtime steps last, so an animation
    // restarted by an event gets its first tween update in the same frame.
    void Frame() {
        ui.Execute();
        ui.Cleanup();
        inputCleanup.Execute();
        inputCleanup.Cleanup();
        metaEvents.Execute();
        uiEvents.Execute();
        runtime.Step(kFrame);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    // The contexts and the runtime come first, as the members below are initialised from them.
    Contexts contexts;
    engine::Runtime runtime;
    engine::tween::TweenRunner tweens{runtime};
    Ostrel::UiSystem ui{contexts};
    MetaEventSystems metaEvents{contexts};
    UiEventSystems uiEvents{contexts};
    InputCleanupSystems inputCleanup{contexts};
    Ostrel::Window* window = nullptr;
};

// The mean per iteration, so even a rare allocation shows: 50 in 1,000 iterations report 0.05 and
// not 0.
void ReportAllocations(benchmark::State& state, long long allocations) {
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

// The baseline for the two benchmarks below: the same Frame with no request pending, on the window
// the warm-up left closed.
void BM_IdleFrameWithAClosedAnimatedWindow(benchmark::State& state) {
    WindowWorld world;
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = benchmark_support::AllocationCount();
        world.Frame();
        allocations += benchmark_support::AllocationCount() - before;
    }
    ReportAllocations(state, allocations);
}
BENCHMARK(BM_IdleFrameWithAClosedAnimatedWindow)->Unit(benchmark::kMicrosecond);

// The frame that applies the open request; the rest of the animation runs untimed.
void BM_FrameOpeningAnAnimatedWindow(benchmark::State& state) {
    // Each iteration must begin with the window closed and at rest. The warm-up sees to that for
    // the first one, the untimed part of the loop for the others.
    WindowWorld world;
    long long allocations = 0;
    for (auto _ : state) {
        // Read before Open, so that what the request itself allocates is counted along with the
        // frame.
        const long long before = benchmark_support::AllocationCount();
        world.window->Open();
        world.Frame();
        allocations += benchmark_support::AllocationCount() - before;
        state.PauseTiming();
        // Finishes the opening, then closes and lets that play out too, so the next Open does not
        // meet a running animation. The count was taken before, so these 81 calls add neither time
        // nor allocations.
        world.Frames(40);
        world.window->Close();
        world.Frames(40);
        state.ResumeTiming();
    }
    ReportAllocations(state, allocations);
}
BENCHMARK(BM_FrameOpeningAnAnimatedWindow)->Unit(benchmark::kMicrosecond);

// The frame that applies the close request.
void BM_FrameClosingAnAnimatedWindow(benchmark::State& state) {
    WindowWorld world;
    long long allocations = 0;
    for (auto _ : state) {
        // Here the preparation leads the iteration: the window is opened and its animation
        // finishes untimed, so the close starts from a fully open window.
        state.PauseTiming();
        world.window->Open();
        world.Frames(40);
        state.ResumeTiming();
        // From here to the next pause, the time and the count cover the same work: the request and
        // the one frame that applies it.
        const long long before = benchmark_support::AllocationCount();
        world.window->Close();
        world.Frame();
        allocations += benchmark_support::AllocationCount() - before;
        state.PauseTiming();
        world.Frames(40);
        // The timer must be running when an iteration ends, because the library stops it itself
        // after the last one.
        state.ResumeTiming();
    }
    ReportAllocations(state, allocations);
}
BENCHMARK(BM_FrameClosingAnAnimatedWindow)->Unit(benchmark::kMicrosecond);

} // namespace
