// The systems that register loading work and count what is unfinished.
#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/ReactiveSystem.h"
#include "Engine/Ecs/Systems.h"
#include "Sources/Core/Utils/InjectableFeature.h"
#include "Sources/Generated/Input/InputEntity.h"
#include "Sources/Generated/Meta/MetaEntity.h"
#include "Sources/Generated/Ui/UiEntity.h"

#include <memory>
#include <vector>

class Contexts;

namespace engine {
class Runtime;
}

namespace Ostrel {

class LoadingService;

// How long a change of game state covers the screen, in real time.
inline constexpr float kGameStateLoadingSeconds = 1.0f;

// Registers the task of a unique loading component of the input context when it is set.
class LoadingOnInputTaskSystem : public ecs::ReactiveSystem<InputEntity>, public engine::IInjectable {
public:
    void Inject(engine::InjectContext& context) override;
    void Init(LoadingService& loadingService) { _loadingService = &loadingService; }

protected:
    LoadingOnInputTaskSystem(Contexts& contexts, const ecs::Matcher<InputEntity>& component);
    std::unique_ptr<ecs::Collector<InputEntity>> GetTrigger(ecs::Context<InputEntity>& context) override;
    void Execute(const std::vector<InputEntity*>& entities) override;
    virtual std::shared_ptr<engine::Task<>> TaskOf(InputEntity& entity) = 0;

private:
    LoadingService* _loadingService = nullptr;
    const ecs::Matcher<InputEntity>& _component;
};

class LoadingOnSagaMapLoadSystem final : public LoadingOnInputTaskSystem {
public:
    explicit LoadingOnSagaMapLoadSystem(Contexts& contexts);

protected:
    bool Filter(InputEntity& entity) override { return entity.hasSagaMapLoading(); }
    std::shared_ptr<engine::Task<>> TaskOf(InputEntity& entity) override {
        return entity.sagaMapLoading().task;
    }
};

class LoadingOnLevelLoadSystem final : public LoadingOnInputTaskSystem {
public:
    explicit LoadingOnLevelLoadSystem(Contexts& contexts);

protected:
    bool Filter(InputEntity& entity) override { return entity.hasLevelLoading(); }
    std::shared_ptr<engine::Task<>> TaskOf(InputEntity& entity) override {
        return entity.levelLoading().task;
    }
};

// The twin for unloads; the feature does not run it, so unloads are not covered.
class LoadingOnLevelUnloadSystem final : public LoadingOnInputTaskSystem {
public:
    explicit LoadingOnLevelUnloadSystem(Contexts& contexts);

protected:
    bool Filter(InputEntity& entity) override { return entity.hasLevelUnloading(); }
    std::shared_ptr<engine::Task<>> TaskOf(InputEntity& entity) override {
        return entity.levelUnloading().task;
    }
};

// Covers leaving the title screen and every return from a run to the main menu.
class LoadingOnGameStateChangeSystem final : public ecs::ReactiveSystem<MetaEntity>,
                                             public engine::IInjectable {
public:
    explicit LoadingOnGameStateChangeSystem(Contexts& contexts);
    void Inject(engine::InjectContext& context) override;
    void Init(LoadingService& loadingService, engine::Runtime& runtime);

protected:
    std::unique_ptr<ecs::Collector<MetaEntity>> GetTrigger(ecs::Context<MetaEntity>& context) override;
    bool Filter(MetaEntity& entity) override { return entity.hasGameState(); }
    void Execute(const std::vector<MetaEntity*>& entities) override;

private:
    void AddWait();

    LoadingService* _loadingService = nullptr;
    engine::Runtime* _runtime = nullptr;
};

// Counts the unfinished loading tasks each step, dropping the finished ones.
class LoadingTaskCheckSystem final : public ecs::IInitializeSystem, public ecs::IExecuteSystem {
public:
    explicit LoadingTaskCheckSystem(Contexts& contexts);
    void Initialize() override;
    void Execute() override;

private:
    Contexts& _contexts;
    ecs::Group<UiEntity>& _tasks;
    std::vector<UiEntity*> _buffer;
};

class LoadingSystem final : public InjectableFeature {
public:
    explicit LoadingSystem(Contexts& contexts);
};

} // namespace Ostrel
