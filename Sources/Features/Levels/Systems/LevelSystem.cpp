/*
 * Assembles the level feature by registering its systems in a fixed order, with those that ask for
 * something placed ahead of those that answer.
 */
#include "Sources/Features/Levels/Systems/LevelSystem.h"

#include "Sources/Features/Levels/Systems/LevelProgressSystems.h"
#include "Sources/Features/Levels/Systems/LevelRequestSystems.h"
#include "Sources/Features/Levels/Systems/LevelStartSystems.h"

#include <memory>

namespace Ostrel {

LevelSystem::LevelSystem(Contexts& contexts)
    : InjectableFeature("LevelSystem") {
    Add(std::make_unique<InitializeZoneListRegistrySystem>(contexts));
    // The three systems from here on can ask for a level load, so they stand ahead of
    // LevelLoadSystem, which takes up such requests.
    Add(std::make_unique<LevelInMainMenuLoadSystem>(contexts));
    Add(std::make_unique<DummyLevelAutoLoadSystem>(contexts));
    Add(std::make_unique<SkipMainMenuOnFirstLevelSystem>(contexts));
    Add(std::make_unique<LevelRestartSystem>(contexts));
    Add(std::make_unique<LevelLoadSystem>(contexts));
    Add(std::make_unique<LevelUnloadSystem>(contexts));
    Add(std::make_unique<WaitForLevelLoadSystem>(contexts));
    // Stands directly before LevelStartSystem, which consumes the start request made here.
    Add(std::make_unique<OnLevelLoadLevelStartRequestSystem>(contexts));
    Add(std::make_unique<LevelStartSystem>(contexts));
    Add(std::make_unique<IncrementMaxUnlockedLevelSystem>(contexts));
    Add(std::make_unique<UpdateLevelProgressSystem>(contexts));
    Add(std::make_unique<SaveLevelSystem>(contexts));
}

} // namespace Ostrel
