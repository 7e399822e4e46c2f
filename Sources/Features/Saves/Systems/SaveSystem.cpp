/*
 * Assembles the persistence systems into one feature. They share no pointers to each other: they
 * meet through the storage service and the flags of the meta context.
 */
#include "Sources/Features/Saves/Systems/SaveSystem.h"

#include "Sources/Features/Saves/Systems/ContextSaveLoadedSyncSystem.h"
#include "Sources/Features/Saves/Systems/HandleSaveRequestSystem.h"
#include "Sources/Features/Saves/Systems/LatestOrNewSaveLoadSystem.h"
#include "Sources/Features/Saves/Systems/OnAppQuitSaveSystem.h"
#include "Sources/Features/Saves/Systems/SaveGameOnGameStateSystems.h"

#include <memory>

namespace Ostrel {

SaveSystem::SaveSystem(Contexts& contexts)
    : InjectableFeature("SaveSystem") {
    Add(std::make_unique<OnAppQuitSaveSystem>(contexts));
    Add(std::make_unique<LatestOrNewSaveLoadSystem>(contexts));
    Add(std::make_unique<ContextSaveLoadedSyncSystem>(contexts));
    // Leaving GameOver raises the SaveRequest flag that HandleSaveRequestSystem, added next, reads
    // and clears.
    Add(std::make_unique<SaveGameOnExitGameStateSystem>(contexts, GameState::GameOver));
    Add(std::make_unique<HandleSaveRequestSystem>(contexts));
}

} // namespace Ostrel
