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

#include <array>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <optional>
#include <string>
#include <unistd.h>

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

// Resident memory of this process in bytes.
double ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0;
    long long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

// Bytes of the heap in use, which fragmentation does not inflate.
double HeapInUseBytes() {
    return static_cast<double>(::mallinfo2().uordblks);
}

// Slows the plain enemies' shots so a shooting crowd keeps about 100 in the air.
void SlowThePlainShots(Contexts& contexts, float projectileSpeed) {
    for (GameEntity* enemy : contexts.game().GetGroup(GameMatcher::Enemy()))
        if (enemy->enemy().config)
            enemy->enemy().config->projectileSpeed = projectileSpeed;
}

// 200 plain enemies on both sides of the ship, the first 100 within 5 units of
// it, spawned through the gameplay pool, which gives each copy its entity at once.
void SpawnTheCrowd(GameInLevel& game, glm::vec3 shipPosition) {
    auto& pool = game.host->scenes().ContainerOf("Core")->Resolve<GameplayObjectPoolService>();
    engine::GameObject& enemyTemplate = game.host->scenes().Template("Templates/Enemies/PlainEnemy");
    for (int i = 0; i < 200; ++i) {
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        const float distance = i < 100 ? 2.0f + 0.03f * static_cast<float>(i) : 40.0f + static_cast<float>(i);
        pool.Spawn(enemyTemplate, shipPosition + glm::vec3(side * distance, 0.0f, 0.0f),
                   glm::quat(1, 0, 0, 0), glm::vec3(1.0f), nullptr, false);
    }
}

// 200 enemies, half of them in range of the ship and shooting; their shots fly
// slowly enough that about 100 are in the air at any time once the crowd has
// warmed up (the "requests" counter).
void BM_GameplayFrameWith200Enemies(benchmark::State& state) {
    GameInLevel game(0);
    game.HardenCaptain();
    engine::GameObject* ship = nullptr;
    for (GameEntity* entity : game.contexts.game().GetGroup(GameMatcher::Ship()))
        ship = entity->sceneObject().instance.Get();
    const glm::vec3 shipPosition = ship->transform().position();
    SpawnTheCrowd(game, shipPosition);
    SlowThePlainShots(game.contexts, 1.25f);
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

// The same crowd with a full crew of 24 units (every kind, on the ship) fighting it.
void BM_GameplayFrameWith24UnitsFighting200Enemies(benchmark::State& state) {
    GameInLevel game(0);
    game.HardenCaptain();
    engine::GameObject* ship = game.contexts.game().shipEntity()->sceneObject().instance.Get();
    const glm::vec3 shipPosition = ship->transform().position();
    SpawnTheCrowd(game, shipPosition);
    auto& pool = game.host->scenes().ContainerOf("Core")->Resolve<GameplayObjectPoolService>();
    // Spawned onto the ship as the buy button's units are, six rows of four.
    constexpr std::array kUnits{"Axolotl", "Frog", "Mouse", "Duck",     "Sharpshooter",
                                "Bomber",  "Cook", "Bard",  "Chiefmate"};
    for (int i = 0; i < 24; ++i) {
        engine::GameObject& unitTemplate = game.host->scenes().Template(
            std::string("Templates/Units/") + kUnits[static_cast<std::size_t>(i) % kUnits.size()]);
        const int row = i / 4;
        const int column = i % 4;
        const glm::vec3 offset(-0.75f + 0.5f * static_cast<float>(column), 0.5f,
                               -1.25f + 0.5f * static_cast<float>(row));
        pool.Spawn(unitTemplate, shipPosition + offset, glm::quat(1, 0, 0, 0), glm::vec3(1.0f),
                   &ship->transform(), false);
    }
    SlowThePlainShots(game.contexts, 1.25f);
    // Enemies that outlive the crew's fire, so the fight stays the same size.
    for (GameEntity* enemy : game.contexts.game().GetGroup(GameMatcher::Enemy())) {
        enemy->ReplaceMaxHealth(1 << 30);
        enemy->ReplaceHealth(1 << 30);
    }
    for (int frame = 0; frame < 240; ++frame) {
        ship->transform().SetPosition(shipPosition);
        game.runtime.Step(kFrame);
    }
    auto& enemies = game.contexts.game().GetGroup(
        GameMatcher::AllOf({GameMatcher::Enemy()}).NoneOf({GameMatcher::Dead()}));
    const auto livingAtStart = static_cast<double>(enemies.count());
    for (auto _ : state) {
        ship->transform().SetPosition(shipPosition);
        game.runtime.Step(kFrame);
    }
    state.counters["requests"] =
        static_cast<double>(game.contexts.game().GetGroup(GameMatcher::AttackRequest()).count());
    state.counters["units"] = static_cast<double>(game.contexts.game().GetGroup(GameMatcher::Unit()).count());
    // Units that have an enemy to shoot at: the crew is fighting, not idle.
    state.counters["unitsWithTarget"] = static_cast<double>(
        game.contexts.game()
            .GetGroup(GameMatcher::AllOf({GameMatcher::Unit(), GameMatcher::CombatTarget()}))
            .count());
    state.counters["livingEnemiesAtStart"] = livingAtStart;
    state.counters["livingEnemiesAtEnd"] = static_cast<double>(enemies.count());
}
BENCHMARK(BM_GameplayFrameWith24UnitsFighting200Enemies)->Unit(benchmark::kMicrosecond);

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

// 100 restarts of the first level, each with a crowd's shots in the air when
// the level resets. Resident memory after the last restart against after the
// tenth (once pools and caches have grown) shows whether resets leak.
void BM_RestartsWithProjectilesInFlight(benchmark::State& state) {
    constexpr int kRestarts = 100;
    double growthPercent = 0.0;
    double heapGrowthPercent = 0.0;
    double spawnedLeft = 0.0;
    double inFlightAtReset = 0.0;
    int replayed = 0;
    for (auto _ : state) {
        GameInLevel game(0);
        auto& pool = game.host->scenes().ContainerOf("Core")->Resolve<GameplayObjectPoolService>();
        engine::GameObject& enemyTemplate = game.host->scenes().Template("Templates/Enemies/PlainEnemy");
        double settled = 0.0;
        double heapSettled = 0.0;
        for (int restart = 0; restart < kRestarts; ++restart) {
            game.HardenCaptain();
            GameEntity* shipEntity = game.contexts.game().shipEntity();
            const glm::vec3 shipPosition = shipEntity->sceneObject().instance->transform().position();
            for (int i = 0; i < 20; ++i)
                pool.Spawn(enemyTemplate,
                           shipPosition + glm::vec3(2.0f + 0.1f * static_cast<float>(i), 0.0f, 0.0f),
                           glm::quat(1, 0, 0, 0), glm::vec3(1.0f), nullptr, false);
            SlowThePlainShots(game.contexts, 1.0f);
            for (int frame = 0; frame < 90; ++frame)
                game.runtime.Step(kFrame);
            inFlightAtReset +=
                static_cast<double>(game.contexts.game().GetGroup(GameMatcher::AttackRequest()).count());
            game.Levels().RequestLevelRestart();
            game.StepWhile([&] { return game.State() == GameState::Gameplay; }, 600);
            const bool left = game.State() != GameState::Gameplay;
            game.StepWhile([&] { return game.State() != GameState::Gameplay; });
            if (left && game.State() == GameState::Gameplay)
                ++replayed;
            if (restart == 9) {
                settled = ResidentBytes();
                heapSettled = HeapInUseBytes();
            }
        }
        growthPercent = 100.0 * (ResidentBytes() - settled) / settled;
        heapGrowthPercent = 100.0 * (HeapInUseBytes() - heapSettled) / heapSettled;
        spawnedLeft = static_cast<double>(pool.SpawnedCount());
    }
    state.counters["rssGrowthPercent"] = growthPercent;
    state.counters["heapGrowthPercent"] = heapGrowthPercent;
    state.counters["spawnedLeft"] = spawnedLeft;
    // Restarts that left Gameplay and came back to it.
    state.counters["restarts"] = replayed;
    state.counters["shotsInFlightAtReset"] = inFlightAtReset / kRestarts;
    state.counters["rssMiB"] = ResidentBytes() / (1024.0 * 1024.0);
}
BENCHMARK(BM_RestartsWithProjectilesInFlight)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace Ostrel
