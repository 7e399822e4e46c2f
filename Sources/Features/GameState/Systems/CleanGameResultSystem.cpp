/*
 * Reacts to two state entries: Gameplay clears the last result, GameOver raises the save flag.
 */
#include "Sources/Features/GameState/Systems/CleanGameResultSystem.h"

#include "Sources/Core/Ecs/Contexts.h"

namespace Ostrel {

CleanGameResultSystem::CleanGameResultSystem(Contexts& contexts)
    : EnterGameStateSystem(contexts, GameState::Gameplay) {}

void CleanGameResultSystem::OnEnter(GameState /*previous*/) {
    MetaContext& meta = _contexts.meta();
    // Destroying the holder removes the component itself, so hasGameResult() turns false and
    // CurrentGameResult() falls back to None. The holder is null when no result was stored.
    if (MetaEntity* holder = meta.gameResultEntity())
        holder->Destroy();
}

SaveGameOnGameOverSystem::SaveGameOnGameOverSystem(Contexts& contexts)
    : EnterGameStateSystem(contexts, GameState::GameOver) {}

void SaveGameOnGameOverSystem::OnEnter(GameState /*previous*/) {
    _contexts.meta().flagSaveRequest(true);
}

} // namespace Ostrel
