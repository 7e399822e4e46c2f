#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/ReactiveSystem.h"
#include "Sources/Generated/Input/InputEntity.h"

#include <memory>
#include <vector>

class Contexts;

namespace engine {
class Log;
}

namespace Ostrel {

class GameStateService;

// Applies the state-change requests of input entities and destroys them. When
// several arrive in one step the last one wins; all are destroyed and the
// dropped ones are reported as a warning.
class GameStateRequestSystem final : public ecs::ReactiveSystem<InputEntity>, public engine::IInjectable {
public:
    static constexpr const char* LogSource = "GameStateRequestSystem";

    explicit GameStateRequestSystem(Contexts& contexts);

    void Inject(engine::InjectContext& context) override;
    void Init(GameStateService& gameStateService, engine::Log& log);

protected:
    std::unique_ptr<ecs::Collector<InputEntity>> GetTrigger(ecs::Context<InputEntity>& context) override;
    bool Filter(InputEntity& entity) override;
    void Execute(const std::vector<InputEntity*>& entities) override;

private:
    GameStateService* _gameStateService = nullptr;
    engine::Log* _log = nullptr;
};

// Applies the result-change requests of input entities the same way.
class GameResultRequestSystem final : public ecs::ReactiveSystem<InputEntity>, public engine::IInjectable {
public:
    static constexpr const char* LogSource = "GameResultRequestSystem";

    explicit GameResultRequestSystem(Contexts& contexts);

    void Inject(engine::InjectContext& context) override;

protected:
    std::unique_ptr<ecs::Collector<InputEntity>> GetTrigger(ecs::Context<InputEntity>& context) override;
    bool Filter(InputEntity& entity) override;
    void Execute(const std::vector<InputEntity*>& entities) override;

private:
    GameStateService* _gameStateService = nullptr;
    engine::Log* _log = nullptr;
};

} // namespace Ostrel
