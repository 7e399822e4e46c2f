#pragma once

#include "Engine/Ecs/ReactiveSystem.h"
#include "Sources/Features/GameState/GameStateTypes.h"
#include "Sources/Generated/Meta/MetaEntity.h"

#include <memory>
#include <vector>

class Contexts;

namespace Ostrel {

// What the enter and exit bases share: they react to every replacement of the
// meta game state, a replacement by the same state included; several changes
// before they run reach them once, with the last values.
class GameStateChangeSystem : public ecs::ReactiveSystem<MetaEntity> {
protected:
    GameStateChangeSystem(Contexts& contexts, GameState state);
    std::unique_ptr<ecs::Collector<MetaEntity>> GetTrigger(ecs::Context<MetaEntity>& context) override;

    Contexts& _contexts;
    const GameState _state;
};

// Base of systems that run code when the game enters one state.
class EnterGameStateSystem : public GameStateChangeSystem {
public:
    EnterGameStateSystem(Contexts& contexts, GameState state);

protected:
    bool Filter(MetaEntity& entity) override;
    void Execute(const std::vector<MetaEntity*>& entities) override;
    virtual void OnEnter(GameState previous) = 0;
};

// Base of systems that run code when the game leaves one state.
class ExitGameStateSystem : public GameStateChangeSystem {
public:
    ExitGameStateSystem(Contexts& contexts, GameState state);

protected:
    bool Filter(MetaEntity& entity) override;
    void Execute(const std::vector<MetaEntity*>& entities) override;
    virtual void OnExit(GameState current) = 0;
};

} // namespace Ostrel
