// The systems that decide when a level loads by itself and how a loaded level starts.
#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/ReactiveSystem.h"
#include "Sources/Generated/Input/InputEntity.h"
#include "Sources/Generated/Meta/MetaEntity.h"

#include <memory>
#include <string_view>
#include <vector>

class Contexts;

namespace engine {
class Log;
}

namespace Ostrel {

class GameStateService;
class LevelService;
class OnboardingService;
class TimerService;
class ZoneListRegistryConfig;
struct GameStateConfig;

// The tutorial whose completion ends the first-level shortcuts.
inline constexpr std::string_view kFirstTutorialKey = "RandomUnitButtonTutorial";

// With levels shown in the main menu: loads the default track's furthest level behind it.
class LevelInMainMenuLoadSystem final : public ecs::ReactiveSystem<MetaEntity>, public engine::IInjectable {
public:
    explicit LevelInMainMenuLoadSystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    void Init(LevelService& levelService, const GameStateConfig& gameStateConfig);

protected:
    std::unique_ptr<ecs::Collector<MetaEntity>> GetTrigger(ecs::Context<MetaEntity>& context) override;
    bool Filter(MetaEntity& /*entity*/) override { return true; }
    void Execute(const std::vector<MetaEntity*>& entities) override;

private:
    Contexts& _contexts;
    LevelService* _levelService = nullptr;
    const GameStateConfig* _gameStateConfig = nullptr;
};

// A dummy first track plays its first level once the tracks exist and
// start-up is done (the state has left None): loaded earlier, start-up's own
// entry into the title screen would land on top of the level.
class DummyLevelAutoLoadSystem final : public ecs::ReactiveSystem<MetaEntity>, public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "DummyLevelAutoLoadSystem";

    explicit DummyLevelAutoLoadSystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    void Init(LevelService& levelService, const ZoneListRegistryConfig& registry, engine::Log& log);

protected:
    std::unique_ptr<ecs::Collector<MetaEntity>> GetTrigger(ecs::Context<MetaEntity>& context) override;
    bool Filter(MetaEntity& entity) override { return entity.hasZoneList() || entity.hasGameState(); }
    void Execute(const std::vector<MetaEntity*>& entities) override;

private:
    Contexts& _contexts;
    LevelService* _levelService = nullptr;
    const ZoneListRegistryConfig* _registry = nullptr;
    engine::Log* _log = nullptr;
    bool _pending = false;
};

// Before the first tutorial is done, the main menu hands straight over to the next level.
class SkipMainMenuOnFirstLevelSystem final : public ecs::ReactiveSystem<MetaEntity>,
                                             public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "SkipMainMenuOnFirstLevelSystem";

    explicit SkipMainMenuOnFirstLevelSystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    void Init(LevelService& levelService, OnboardingService& onboarding,
              const GameStateConfig& gameStateConfig, engine::Log& log);

protected:
    std::unique_ptr<ecs::Collector<MetaEntity>> GetTrigger(ecs::Context<MetaEntity>& context) override;
    bool Filter(MetaEntity& entity) override;
    void Execute(const std::vector<MetaEntity*>& entities) override;

private:
    LevelService* _levelService = nullptr;
    OnboardingService* _onboarding = nullptr;
    const GameStateConfig* _gameStateConfig = nullptr;
    engine::Log* _log = nullptr;
};

// A freshly loaded level asks to start unless it waits behind the main menu for Play.
class OnLevelLoadLevelStartRequestSystem final : public ecs::ReactiveSystem<MetaEntity>,
                                                 public engine::IInjectable {
public:
    explicit OnLevelLoadLevelStartRequestSystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    void Init(LevelService& levelService, const GameStateConfig& gameStateConfig);

protected:
    std::unique_ptr<ecs::Collector<MetaEntity>> GetTrigger(ecs::Context<MetaEntity>& context) override;
    bool Filter(MetaEntity& entity) override { return entity.hasLoadedLevel(); }
    void Execute(const std::vector<MetaEntity*>& entities) override;

private:
    LevelService* _levelService = nullptr;
    const GameStateConfig* _gameStateConfig = nullptr;
};

// PreGameplay, then Gameplay after the track's delay (at once without one).
class LevelStartSystem final : public ecs::ReactiveSystem<InputEntity>, public engine::IInjectable {
public:
    explicit LevelStartSystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    void Init(GameStateService& gameStateService, TimerService& timerService);

protected:
    std::unique_ptr<ecs::Collector<InputEntity>> GetTrigger(ecs::Context<InputEntity>& context) override;
    bool Filter(InputEntity& entity) override { return entity.isLevelStartRequest(); }
    void Execute(const std::vector<InputEntity*>& entities) override;

private:
    Contexts& _contexts;
    GameStateService* _gameStateService = nullptr;
    TimerService* _timerService = nullptr;
};

} // namespace Ostrel
