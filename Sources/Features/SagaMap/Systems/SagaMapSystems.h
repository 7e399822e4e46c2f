// The fixed-step systems that load, unload and track the saga map.
#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/ReactiveSystem.h"
#include "Engine/Ecs/Systems.h"
#include "Sources/Features/GameState/Systems/EnterGameStateSystem.h"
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

class LevelService;
class OnboardingService;
class SagaMapService;
struct GameStateConfig;

// Shows the furthest unlocked zone's map when the title screen is left (or,
// with the title skipped, at the first state change after start-up).
class InitialSagaMapLoadSystem final : public ecs::ReactiveSystem<MetaEntity>, public engine::IInjectable {
public:
    explicit InitialSagaMapLoadSystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    void Init(SagaMapService& sagaMapService, const GameStateConfig& gameStateConfig,
              OnboardingService& onboarding);

protected:
    std::unique_ptr<ecs::Collector<MetaEntity>> GetTrigger(ecs::Context<MetaEntity>& context) override;
    bool Filter(MetaEntity& /*entity*/) override { return true; }
    void Execute(const std::vector<MetaEntity*>& entities) override;

private:
    bool StateCheckPasses();

    Contexts& _contexts;
    SagaMapService* _sagaMapService = nullptr;
    const GameStateConfig* _gameStateConfig = nullptr;
    OnboardingService* _onboarding = nullptr;
};

// Entering the title screen from a running game unloads the map.
class OnTitleScreenSagaMapUnloadSystem final : public EnterGameStateSystem, public engine::IInjectable {
public:
    explicit OnTitleScreenSagaMapUnloadSystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    void Init(SagaMapService& sagaMapService) { _sagaMapService = &sagaMapService; }

protected:
    void OnEnter(GameState previous) override;

private:
    SagaMapService* _sagaMapService = nullptr;
};

// Serves the first load request of a step: unloads the level (reset
// included) and the map shown, then loads the requested zone's map.
class SagaMapLoadSystem final : public ecs::ReactiveSystem<InputEntity>, public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "SagaMapLoadSystem";

    explicit SagaMapLoadSystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    void Init(LevelService& levelService, SagaMapService& sagaMapService, engine::Log& log);

protected:
    std::unique_ptr<ecs::Collector<InputEntity>> GetTrigger(ecs::Context<InputEntity>& context) override;
    bool Filter(InputEntity& entity) override { return entity.hasSagaMapLoadRequest(); }
    void Execute(const std::vector<InputEntity*>& entities) override;

private:
    Contexts& _contexts;
    LevelService* _levelService = nullptr;
    SagaMapService* _sagaMapService = nullptr;
    engine::Log* _log = nullptr;
};

// Unloads the map shown; nothing when none is.
class SagaMapUnloadSystem final : public ecs::ReactiveSystem<InputEntity>, public engine::IInjectable {
public:
    explicit SagaMapUnloadSystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    void Init(LevelService& levelService, SagaMapService& sagaMapService);

protected:
    std::unique_ptr<ecs::Collector<InputEntity>> GetTrigger(ecs::Context<InputEntity>& context) override;
    bool Filter(InputEntity& entity) override { return entity.isSagaMapUnloadRequest(); }
    void Execute(const std::vector<InputEntity*>& entities) override;

private:
    Contexts& _contexts;
    LevelService* _levelService = nullptr;
    SagaMapService* _sagaMapService = nullptr;
};

// Drops the tracked load once its task has finished, reporting a failure once.
class WaitForSagaMapLoadSystem final : public ecs::IExecuteSystem, public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "WaitForSagaMapLoadSystem";

    explicit WaitForSagaMapLoadSystem(Contexts& contexts)
        : _contexts(contexts) {}
    void Inject(engine::InjectContext& context) override;
    void Init(engine::Log& log) { _log = &log; }
    void Execute() override;

private:
    Contexts& _contexts;
    engine::Log* _log = nullptr;
};

// Remembers the level loaded last, for the map camera to centre it.
class SagaMapPreviousZoneLevelTargetSystem final : public ecs::ReactiveSystem<MetaEntity> {
public:
    explicit SagaMapPreviousZoneLevelTargetSystem(Contexts& contexts);

protected:
    std::unique_ptr<ecs::Collector<MetaEntity>> GetTrigger(ecs::Context<MetaEntity>& context) override;
    bool Filter(MetaEntity& entity) override { return entity.hasLoadedLevel(); }
    void Execute(const std::vector<MetaEntity*>& entities) override;

private:
    Contexts& _contexts;
};

} // namespace Ostrel
