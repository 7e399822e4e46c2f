// The captain's start, the spawn of bought units and their combat values.
#pragma once

#include "Engine/Core/Random.h"
#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/ReactiveSystem.h"
#include "Sources/Generated/Game/GameEntity.h"

#include <memory>
#include <string_view>
#include <vector>

class Contexts;

namespace engine {
class Log;
class SceneManager;
} // namespace engine

namespace Ostrel {

class CaptainConfig;
class FrameTimer;
class GameplayObjectPoolService;
class SimpleUpgradesService;
class UnitsService;

// Gives the captain its health (base plus upgrade bonus) and starts the
// ultimate's recharge at the current engine time.
class InitCaptainSystem final : public ecs::ReactiveSystem<GameEntity>, public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "InitCaptainSystem";

    explicit InitCaptainSystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    // Without a log the captain's start is not reported.
    void Init(const CaptainConfig& config, const SimpleUpgradesService& upgrades, const FrameTimer& timer,
              engine::Log* log = nullptr) {
        _config = &config;
        _upgrades = &upgrades;
        _timer = &timer;
        _log = log;
    }

protected:
    std::unique_ptr<ecs::Collector<GameEntity>> GetTrigger(ecs::Context<GameEntity>& context) override;
    bool Filter(GameEntity& entity) override { return entity.isCaptain(); }
    void Execute(const std::vector<GameEntity*>& entities) override;

private:
    const CaptainConfig* _config = nullptr;
    const SimpleUpgradesService* _upgrades = nullptr;
    const FrameTimer* _timer = nullptr;
    engine::Log* _log = nullptr;
};

// Places one random unit per request in a random free slot, or in place of
// the unit of a random slot when every slot is taken.
class SpawnRandomUnitSystem final : public ecs::ReactiveSystem<GameEntity>, public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "SpawnRandomUnitSystem";

    explicit SpawnRandomUnitSystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    void Init(UnitsService& units, GameplayObjectPoolService& pool, engine::SceneManager& templates,
              engine::Log& log) {
        _units = &units;
        _pool = &pool;
        _templates = &templates;
        _log = &log;
    }

protected:
    std::unique_ptr<ecs::Collector<GameEntity>> GetTrigger(ecs::Context<GameEntity>& context) override;
    bool Filter(GameEntity& entity) override { return entity.isSpawnUnitRequest(); }
    void Execute(const std::vector<GameEntity*>& entities) override;

private:
    void ShuffleSlots();
    void SpawnAt(GameEntity& slot);

    Contexts& _contexts;
    UnitsService* _units = nullptr;
    GameplayObjectPoolService* _pool = nullptr;
    engine::SceneManager* _templates = nullptr;
    engine::Log* _log = nullptr;
    ecs::Group<GameEntity>& _slotGroup;
    std::vector<GameEntity*> _slots;
    std::vector<std::pair<std::uint32_t, GameEntity*>> _keyed;
    engine::Random _slotRandom;
};

// Gives a new unit its upgrade level, attack power, attack speed and specialization.
class UpgradeUnitSystem final : public ecs::ReactiveSystem<GameEntity>, public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "UpgradeUnitSystem";

    explicit UpgradeUnitSystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    // Without a log the values given are not reported.
    void Init(engine::Log* log) { _log = log; }

protected:
    std::unique_ptr<ecs::Collector<GameEntity>> GetTrigger(ecs::Context<GameEntity>& context) override;
    bool Filter(GameEntity& entity) override { return entity.hasUnit(); }
    void Execute(const std::vector<GameEntity*>& entities) override;

private:
    Contexts& _contexts;
    engine::Log* _log = nullptr;
};

} // namespace Ostrel
