// Costs of a run: one frame of a crowded level, and a whole content level
// played headless.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Scene/SceneManager.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Core/GameHost.h"
#include "Sources/Features/GameState/GameStateTypes.h"
#include "Sources/Features/Levels/LevelTypes.h"
#include "Sources/Features/Levels/Services/LevelService.h"
#include "Sources/Features/ObjectPool/Services/GameplayObjectPoolService.h"
#include "Sources/Generated/Game/GameMatcher.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <optional>
#include <string>

namespace Ostrel {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The game booted from the real content and standing in Gameplay of a level.
class GameInLevel {
public:
    explicit GameInLevel(int level) {
        host.emplace(runtime,
                     GameHostOptions{.contentRoot = OSTREL_CONTENT_DIR, .contexts = &contexts, .seed = 5});
        host->Start();
        StepWhile([&] { return State() != GameState::TitleScreen; });
        Levels().RequestLevelLoad(Levels().Descriptor(ZoneListType::Default, 0, level));
        StepWhile([&] { return State() != GameState::Gameplay; });
    }
    LevelService& Levels() { return host->scenes().ContainerOf("Core")->Resolve<LevelService>(); }
    GameState State() {
        return contexts.meta().hasGameState() ? contexts.meta().gameState().current : GameState::None;
    }
    void StepWhile(const std::function<bool()>& condition, int limit = 20000) {
        for (int frame = 0; frame < limit && condition(); ++frame)
            runtime.Step(kFrame);
    }
    // A captain that outlives any crowd, so the run stays in Gameplay.
    void HardenCaptain() {
        GameEntity* captain = contexts.game().captainEntity();
        captain->ReplaceMaxHealth(1 << 30);
        captain->ReplaceHealth(1 << 30);
    }

    engine::Runtime runtime;
    Contexts contexts;
    std::optional<GameHost> host;
};

// 200 enemies, half of them in range of the ship and shooting, so about 100
// projectiles fly at any time once the crowd has warmed up.
void BM_GameplayFrameWith200Enemies(benchmark::State& state) {
    GameInLevel game(0);
    game.HardenCaptain();
    engine::GameObject* ship = nullptr;
    for (GameEntity* entity : game.contexts.game().GetGroup(GameMatcher::Ship()))
        ship = entity->sceneObject().instance.Get();
    const glm::vec3 shipPosition = ship->transform().position();
    // Spawned through the gameplay pool, which gives each copy its entity at once.
    auto& pool = game.host->scenes().ContainerOf("Core")->Resolve<GameplayObjectPoolService>();
    engine::GameObject& enemyTemplate = game.host->scenes().Template("Templates/Enemies/PlainEnemy");
    for (int i = 0; i < 200; ++i) {
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        const float distance = i < 100 ? 2.0f + 0.03f * static_cast<float>(i) : 40.0f + static_cast<float>(i);
        pool.Spawn(enemyTemplate, shipPosition + glm::vec3(side * distance, 0.0f, 0.0f),
                   glm::quat(1, 0, 0, 0), glm::vec3(1.0f), nullptr, false);
    }
    // Keep the ship among the crowd: the finish must not end the run.
    for (int frame = 0; frame < 240; ++frame) {
        ship->transform().SetPosition(shipPosition);
        game.runtime.Step(kFrame);
    }
    for (auto _ : state) {
        ship->transform().SetPosition(shipPosition);
        game.runtime.Step(kFrame);
    }
    state.counters["requests"] =
        static_cast<double>(game.contexts.game().GetGroup(GameMatcher::AttackRequest()).count());
    state.counters["enemies"] =
        static_cast<double>(game.contexts.game().GetGroup(GameMatcher::Enemy()).count());
}
BENCHMARK(BM_GameplayFrameWith200Enemies)->Unit(benchmark::kMicrosecond);

// The first content level from the start of Gameplay to its finish line.
void BM_PlayTheFirstLevel(benchmark::State& state) {
    double gameSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        GameInLevel game(0);
        state.ResumeTiming();
        int frames = 0;
        game.StepWhile([&] {
            ++frames;
            return game.State() == GameState::Gameplay;
        });
        gameSeconds += static_cast<double>(frames) * kFrame;
    }
    state.counters["gameSecondsPerRun"] = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlayTheFirstLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace Ostrel
