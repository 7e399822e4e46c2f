// The systems that turn level requests into chains and watch them finish.
#pragma once

#include "Engine/Core/Task.h"
#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/ReactiveSystem.h"
#include "Engine/Ecs/Systems.h"
#include "Sources/Features/Levels/LevelTypes.h"
#include "Sources/Generated/Input/InputEntity.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class Contexts;

namespace engine {
class Log;
}

namespace Ostrel {

class LevelService;
class SagaMapService;

// The base of the three request systems: a flag or data request of the input context.
class LevelRequestSystem : public ecs::ReactiveSystem<InputEntity>, public engine::IInjectable {
public:
    void Inject(engine::InjectContext& context) override;
    void Init(LevelService& levelService, SagaMapService& sagaMapService, engine::Log& log);

protected:
    LevelRequestSystem(Contexts& contexts, const ecs::Matcher<InputEntity>& request);
    std::unique_ptr<ecs::Collector<InputEntity>> GetTrigger(ecs::Context<InputEntity>& context) override;

    Contexts& _contexts;
    LevelService* _levelService = nullptr;
    SagaMapService* _sagaMapService = nullptr;
    engine::Log* _log = nullptr;

private:
    const ecs::Matcher<InputEntity>& _request;
};

// With a level loaded: GameOver with Restart now, the same level again after the delay.
class LevelRestartSystem final : public LevelRequestSystem {
public:
    explicit LevelRestartSystem(Contexts& contexts);

protected:
    bool Filter(InputEntity& entity) override { return entity.isLevelRestartRequest(); }
    void Execute(const std::vector<InputEntity*>& entities) override;
};

// The first request of a step loads its level; a request that names no level is refused.
class LevelLoadSystem final : public LevelRequestSystem {
public:
    static constexpr std::string_view kLogSource = "LevelLoadSystem";

    explicit LevelLoadSystem(Contexts& contexts);

protected:
    bool Filter(InputEntity& entity) override { return entity.hasLevelLoadRequest(); }
    void Execute(const std::vector<InputEntity*>& entities) override;
};

// With a level loaded: unloads it after the delay.
class LevelUnloadSystem final : public LevelRequestSystem {
public:
    explicit LevelUnloadSystem(Contexts& contexts);

protected:
    bool Filter(InputEntity& entity) override { return entity.isLevelUnloadRequest(); }
    void Execute(const std::vector<InputEntity*>& entities) override;
};

// Drops the tracked load once its chain has finished, reporting a failure once.
class WaitForLevelLoadSystem : public ecs::IExecuteSystem, public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "WaitForLevelLoadSystem";

    explicit WaitForLevelLoadSystem(Contexts& contexts)
        : _contexts(contexts) {}
    void Inject(engine::InjectContext& context) override;
    void Init(engine::Log& log) { _log = &log; }
    void Execute() override;

protected:
    void DropWhenFinished(const std::shared_ptr<LevelConfig>& level,
                          const std::shared_ptr<engine::Task<>>& task, std::string_view verb,
                          const std::function<void()>& remove);

    Contexts& _contexts;
    engine::Log* _log = nullptr;
};

// The same for unloads; the feature does not run it.
class WaitForLevelUnloadSystem final : public WaitForLevelLoadSystem {
public:
    using WaitForLevelLoadSystem::WaitForLevelLoadSystem;
    void Inject(engine::InjectContext& context) override;
    void Execute() override;
};

} // namespace Ostrel
