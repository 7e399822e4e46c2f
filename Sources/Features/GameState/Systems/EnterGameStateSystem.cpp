/*
 * Turns replacements of the meta game state into OnEnter and OnExit calls. The shared base
 * collects the changes, Filter compares one side of the stored {current, previous} pair with the
 * system's state, and Execute passes the other side on.
 */
#include "Sources/Features/GameState/Systems/EnterGameStateSystem.h"

#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Generated/Meta/MetaMatcher.h"

namespace Ostrel {

GameStateChangeSystem::GameStateChangeSystem(Contexts& contexts, GameState state)
    : ReactiveSystem(contexts.meta())
    , _contexts(contexts)
    , _state(state) {}

std::unique_ptr<ecs::Collector<MetaEntity>>
GameStateChangeSystem::GetTrigger(ecs::Context<MetaEntity>& context) {
    return context.CreateCollector(MetaMatcher::GameState(), ecs::GroupEvent::Added);
}

EnterGameStateSystem::EnterGameStateSystem(Contexts& contexts, GameState state)
    : GameStateChangeSystem(contexts, state) {}

// Tests the values present when the system runs. After MainMenu, Gameplay and GameOver in one go
// the pair is {GameOver, Gameplay}, so an enter system for Gameplay is not called.
bool EnterGameStateSystem::Filter(MetaEntity& entity) {
    return entity.hasGameState() && entity.gameState().current == _state;
}

void EnterGameStateSystem::Execute(const std::vector<MetaEntity*>& entities) {
    for (MetaEntity* entity : entities)
        OnEnter(entity->gameState().previous);
}

ExitGameStateSystem::ExitGameStateSystem(Contexts& contexts, GameState state)
    : GameStateChangeSystem(contexts, state) {}

// A replacement by the same state, such as {Gameplay, Gameplay}, passes this filter and the enter
// filter alike.
bool ExitGameStateSystem::Filter(MetaEntity& entity) {
    return entity.hasGameState() && entity.gameState().previous == _state;
}

void ExitGameStateSystem::Execute(const std::vector<MetaEntity*>& entities) {
    for (MetaEntity* entity : entities)
        OnExit(entity->gameState().current);
}

} // namespace Ostrel
