// The second content level played headless by an input script, as the runner
// plays it: how many times faster than real time a whole run goes.
#include "App/InputScript.h"
#include "App/ScriptPlayer.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Input/PointerEventRelay.h"
#include "Engine/Input/VirtualInputDevice.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/GameHost.h"
#include "Sources/Features/GameState/GameStateTypes.h"
#include "Sources/Features/Input/Views/CoreInputDetector.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace Ostrel {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Loads the level, takes its hidden coins and taps the first enemies of the
// course as they come near; the level then plays out to its end.
constexpr const char* kScript = R"(at 3.5
console "LoadLevel 0 1 Default"
wait 3
expect state Gameplay
tap-object HiddenCoins
wait 1
tap-object Enemy1
wait 4
tap-object Enemy2
wait 4
tap-object Enemy3
)";

// The runner's headless loop around one game.
class ScriptedGame {
public:
    ScriptedGame()
        : host(runtime, GameHostOptions{.contentRoot = OSTREL_CONTENT_DIR,
                                        .contexts = &contexts,
                                        .inputDevice = device,
                                        .seed = 7})
        , relay(runtime, host.input())
        , player(ostrel_app::ParseInputScript(kScript, "level2.script"), host, *device, log) {
        runtime.log().AddSink(log);
        relay.SetTargetFinder([this] { return runtime.FindObjectOfType<CoreInputDetector>(); });
        host.Start();
    }

    GameState State() {
        return contexts.meta().hasGameState() ? contexts.meta().gameState().current : GameState::None;
    }
    // One frame with the script's steps before and after it, until a step fails.
    void Frame() {
        if (playing)
            playing = player.BeforeFrame(runtime.time().unscaledTime());
        runtime.Step(kFrame);
        if (playing)
            playing = player.AfterFrame();
    }

    engine::Runtime runtime;
    Contexts contexts;
    std::shared_ptr<engine::VirtualInputDevice> device = std::make_shared<engine::VirtualInputDevice>();
    std::shared_ptr<ostrel_app::LogTextRecorder> log = std::make_shared<ostrel_app::LogTextRecorder>();
    GameHost host;
    engine::PointerEventRelay relay;
    ostrel_app::ScriptPlayer player;
    bool playing = true;
};

// Timed from the start of Gameplay to its end (start-up and loading are not).
void BM_PlayTheSecondLevelByScript(benchmark::State& state) {
    double gameSeconds = 0.0;
    int failedScripts = 0;
    int coinsFound = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<ScriptedGame>();
        for (int frame = 0; frame < 20000 && game->State() != GameState::Gameplay; ++frame)
            game->Frame();
        state.ResumeTiming();
        int frames = 0;
        while (game->State() == GameState::Gameplay && frames < 60 * 600) {
            game->Frame();
            ++frames;
        }
        state.PauseTiming();
        gameSeconds += static_cast<double>(frames) * kFrame;
        failedScripts += game->player.failed() ? 1 : 0;
        coinsFound += game->log->Contains("found HiddenCoins") ? 1 : 0;
        game.reset();
        state.ResumeTiming();
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["gameSecondsPerRun"] = gameSeconds / runs;
    // Game seconds per second of the timed part: how many times real time.
    state.counters["timesRealTime"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["failedScripts"] = failedScripts;
    state.counters["coinsFound"] = coinsFound / runs;
}
BENCHMARK(BM_PlayTheSecondLevelByScript)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace
} // namespace Ostrel
