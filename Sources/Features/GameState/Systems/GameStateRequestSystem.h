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

// Applies one kind of request entity of the input context and destroys it.
// When several arrive in one step the last one wins; all are destroyed and the
// dropped ones are reported as a warning.
class GameStateServiceRequestSystem : public ecs::ReactiveSystem<InputEntity>, public engine::IInjectable {
public:
    void Inject(engine::InjectContext& context) override;
    void Init(GameStateService& gameStateService, engine::Log& log);

protected:
    GameStateServiceRequestSystem(Contexts& contexts, const ecs::Matcher<InputEntity>& request,
                                  const char* what);
    std::unique_ptr<ecs::Collector<InputEntity>> GetTrigger(ecs::Context<InputEntity>& context) override;
    bool Filter(InputEntity& entity) override;
    void Execute(const std::vector<InputEntity*>& entities) override;
    // Applies the winning request; returns its value, for the warning.
    virtual int Apply(InputEntity& request) = 0;

    GameStateService* _gameStateService = nullptr;

private:
    const ecs::Matcher<InputEntity>& _request;
    const char* _what;
    engine::Log* _log = nullptr;
};

// Applies GameStateChangeRequest: SetState with the requested state.
class GameStateRequestSystem final : public GameStateServiceRequestSystem {
public:
    explicit GameStateRequestSystem(Contexts& contexts);

protected:
    int Apply(InputEntity& request) override;
};

// Applies GameResultChangeRequest: SetGameResult with the requested result.
class GameResultRequestSystem final : public GameStateServiceRequestSystem {
public:
    explicit GameResultRequestSystem(Contexts& contexts);

protected:
    int Apply(InputEntity& request) override;
};

} // namespace Ostrel
