/*
 * Turns a state change into a raised SaveRequest flag; the write itself is left to
 * HandleSaveRequestSystem.
 */
#include "Sources/Features/Saves/Systems/SaveGameOnGameStateSystems.h"

#include "Sources/Core/Ecs/Contexts.h"

namespace Ostrel {

void SaveGameOnExitGameStateSystem::OnExit(GameState) {
    _contexts.meta().flagSaveRequest(true);
}

void SaveGameOnEnterGameStateSystem::OnEnter(GameState) {
    _contexts.meta().flagSaveRequest(true);
}

} // namespace Ostrel
