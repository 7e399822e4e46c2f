/*
 * Builds the game-state group by creating its seven child systems with the same contexts and
 * handing ownership of each to the feature. The group adds no rules of its own; the behaviour
 * lives in the children.
 */
#include "Sources/Features/GameState/Systems/GameStateSystem.h"

#include "Sources/Features/GameState/Systems/CleanGameResultSystem.h"
#include "Sources/Features/GameState/Systems/CleanObjectPoolSystem.h"
#include "Sources/Features/GameState/Systems/GameStateRequestSystem.h"
#include "Sources/Features/GameState/Systems/InitGameStateSystem.h"
#include "Sources/Features/GameState/Systems/LoseByCaptainDeathSystem.h"
#include "Sources/Features/GameState/Systems/WinAtFinishLineSystem.h"

#include <memory>

namespace Ostrel {

GameStateSystem::GameStateSystem(Contexts& contexts)
    : InjectableFeature("GameStateSystem") {
    Add(std::make_unique<InitGameStateSystem>(contexts));
    // State requests are added ahead of result requests, the same order in which RequestGameState
    // makes them.
    Add(std::make_unique<GameStateRequestSystem>(contexts));
    Add(std::make_unique<GameResultRequestSystem>(contexts));
    Add(std::make_unique<CleanGameResultSystem>(contexts));
    Add(std::make_unique<CleanObjectPoolSystem>(contexts));
    Add(std::make_unique<LoseByCaptainDeathSystem>(contexts));
    Add(std::make_unique<WinAtFinishLineSystem>(contexts));
}

} // namespace Ostrel
