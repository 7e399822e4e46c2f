// Costs of the main menu's upgrade views: one main-menu frame of the booted
// game with the views and with them removed (their share of a quiet frame),
// and one frame in which a coin change makes every view refresh.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/GameHost.h"
#include "Sources/Features/GameState/GameStateTypes.h"
#include "Sources/Features/Resources/Services/PersistentResourcesService.h"
#include "Sources/Features/Saves/Services/IStorageService.h"
#include "Sources/Features/Ui/Buttons/ButtonWrapper.h"
#include "Sources/Features/Units/Upgrades/UnitUpgradePanel.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <optional>
#include <stdexcept>

namespace Ostrel {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

// The game booted from the real content into its main menu, progress in memory.
class MainMenuGame {
public:
    MainMenuGame() {
        host.emplace(runtime,
                     GameHostOptions{.contentRoot = OSTREL_CONTENT_DIR, .contexts = &contexts, .seed = 5});
        host->Start();
        StepWhile([&] { return !contexts.meta().hasGameState() || !contexts.meta().isSaveLoaded(); });
        StepWhile([&] { return contexts.meta().gameState().current != GameState::TitleScreen; });
        // Past the first tutorial the title's button opens the menu instead of the first level.
        host->projectContainer().Resolve<IStorageService>().SetBool("osl.tutorial.RandomUnitButtonTutorial",
                                                                    true);
        for (ButtonWrapper* button : runtime.FindObjectsOfType<ButtonWrapper>(true))
            if (engine::Transform* parent = button->transform().parent();
                parent != nullptr && parent->gameObject().name() == "TitleScreen" &&
                button->gameObject().name() == "Play")
                button->ForceSubmit();
        for (int frame = 0; frame < 60; ++frame)
            runtime.Step(kFrame);
        if (contexts.meta().gameState().current != GameState::MainMenu)
            throw std::runtime_error("the booted game did not reach its main menu");
    }
    engine::DiContainer& Core() { return *host->scenes().ContainerOf("Core"); }
    void StepWhile(const std::function<bool()>& condition) {
        for (int frame = 0; frame < 600 && condition(); ++frame)
            runtime.Step(kFrame);
    }
    void RemoveUpgradeViews() {
        if (UnitUpgradePanel* panel = runtime.FindObjectOfType<UnitUpgradePanel>(true))
            if (engine::Transform* parent = panel->transform().parent())
                runtime.Destroy(parent->gameObject());
        runtime.Step(kFrame);
    }

    engine::Runtime runtime;
    Contexts contexts;
    std::optional<GameHost> host;
};

// Arg 1: with the upgrade views; 0: the same menu without them.
void BM_MainMenuFrame(benchmark::State& state) {
    MainMenuGame game;
    if (state.range(0) == 0)
        game.RemoveUpgradeViews();
    for (auto _ : state)
        game.runtime.Step(kFrame);
}
BENCHMARK(BM_MainMenuFrame)->Arg(1)->Arg(0)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// A frame in which the coins change: every panel and captain button refreshes once.
void BM_MainMenuFrameWithCoinChange(benchmark::State& state) {
    MainMenuGame game;
    if (state.range(0) == 0)
        game.RemoveUpgradeViews();
    auto& coins = game.Core().Resolve<PersistentResourcesService>();
    for (auto _ : state) {
        coins.Add(ResourceType::SoftCurrency, 1);
        game.runtime.Step(kFrame);
    }
}
BENCHMARK(BM_MainMenuFrameWithCoinChange)
    ->Arg(1)
    ->Arg(0)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Ostrel
