// The cost of the frame loop with the full system lists and no gameplay
// entities, and of booting the game from its content to the title screen.
#include "Engine/Core/Runtime.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/GameHost.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

constexpr float kFastFrame = 1.0f / 60.0f;

bool AtTitleScreen(Contexts& contexts) {
    return contexts.meta().hasGameState() &&
           contexts.meta().gameState().current == Ostrel::GameState::TitleScreen;
}

// A booted game: its own engine instance and root, stepped to the title screen.
struct BootedGame {
    engine::Runtime runtime;
    Contexts contexts;
    Ostrel::GameHost host{runtime, {.contentRoot = OSTREL_CONTENT_DIR, .contexts = &contexts}};

    void BootToTitleScreen() {
        host.Start();
        for (int frame = 0; frame < 10000 && !AtTitleScreen(contexts); ++frame)
            runtime.Step(kFastFrame);
        if (!AtTitleScreen(contexts))
            throw std::runtime_error("the game did not reach the title screen");
    }
};

// One frame with exactly one fixed step: input, fixed and variable lists.
void BM_FrameOfTheFullLists(benchmark::State& state) {
    BootedGame game;
    game.BootToTitleScreen();
    for (auto _ : state)
        game.runtime.Step(0.02f);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameOfTheFullLists);

// A frame without a fixed step (the common case at 60 frames per second with 50 steps per second).
void BM_FrameWithoutAFixedStep(benchmark::State& state) {
    BootedGame game;
    game.BootToTitleScreen();
    game.runtime.Step(0.0f);
    for (auto _ : state)
        game.runtime.Step(0.0f);
}
BENCHMARK(BM_FrameWithoutAFixedStep);

// Process time from nothing to the title screen, stepping as fast as possible.
void BM_BootToTitleScreenFast(benchmark::State& state) {
    for (auto _ : state) {
        auto game = std::make_unique<BootedGame>();
        game->BootToTitleScreen();
        benchmark::DoNotOptimize(game.get());
    }
}
BENCHMARK(BM_BootToTitleScreenFast)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

} // namespace
