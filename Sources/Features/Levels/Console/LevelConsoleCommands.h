#pragma once

#include "Engine/Console/Console.h"
#include "Sources/Features/Levels/ZoneListType.h"

#include <string>
#include <vector>

class Contexts;

namespace Ostrel {

class GameStateService;
class LevelService;

// Developer commands that load levels, set a track's progress and end a run.
// A command that names no level, or a track without its zone-list entity,
// fails with the reason instead of acting.
class LevelConsoleCommands {
public:
    LevelConsoleCommands(LevelService& levelService, GameStateService& gameStateService, Contexts& contexts,
                         engine::Console& console);
    LevelConsoleCommands(const LevelConsoleCommands&) = delete;
    LevelConsoleCommands& operator=(const LevelConsoleCommands&) = delete;

    std::string LoadLevel(int zoneNumber, int levelNumber, ZoneListType zoneListType);
    std::string LoadLevelWithAbsoluteIndex(int absoluteIndex, ZoneListType zoneListType);
    std::string SetProgress(int zoneNumber, int levelNumber, ZoneListType zoneListType);
    std::string SetProgressAbsoluteIndex(int absoluteLevelIndex, ZoneListType zoneListType);
    std::string ForceSuccess();
    std::string ForceFailure();
    std::string UnlockAllLevels(ZoneListType zoneListType);

private:
    std::string ForceResult(bool success);

    LevelService& _levelService;
    GameStateService& _gameStateService;
    Contexts& _contexts;
    std::vector<engine::Console::Registration> _commands;
};

} // namespace Ostrel
