#pragma once

#include "Engine/Ecs/ReactiveSystem.h"
#include "Sources/Features/GameState/GameStateTypes.h"
#include "Sources/Generated/Meta/MetaEntity.h"

#include <memory>
#include <vector>

class Contexts;

namespace Ostrel {

// Base of systems that run code when the game enters one state. It reacts to
// every replacement of the meta game state, a replacement by the same state
// included; several changes before it runs reach it once, with the last values.
class EnterGameStateSystem : public ecs::ReactiveSystem<MetaEntity> {
public:
    EnterGameStateSystem(Contexts& contexts, GameState state);

protected:
    std::unique_ptr<ecs::Collector<MetaEntity>> GetTrigger(ecs::Context<MetaEntity>& context) override;
    bool Filter(MetaEntity& entity) override;
    void Execute(const std::vector<MetaEntity*>& entities) override;
    virtual void OnEnter(GameState previous) = 0;

    Contexts& _contexts;
    const GameState _state;
};

// Base of systems that run code when the game leaves one state.
class ExitGameStateSystem : public ecs::ReactiveSystem<MetaEntity> {
public:
    ExitGameStateSystem(Contexts& contexts, GameState state);

protected:
    std::unique_ptr<ecs::Collector<MetaEntity>> GetTrigger(ecs::Context<MetaEntity>& context) override;
    bool Filter(MetaEntity& entity) override;
    void Execute(const std::vector<MetaEntity*>& entities) override;
    virtual void OnExit(GameState current) = 0;

    Contexts& _contexts;
    const GameState _state;
};

} // namespace Ostrel
