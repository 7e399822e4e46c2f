#pragma once

#include "Engine/Console/Console.h"

class Contexts;

namespace Ostrel {

class GameModeService;

// Developer console commands of the game mode, registered on construction:
// "SetGameMode mode" stores any integer as the mode.
class GameModeConsoleCommands {
public:
    GameModeConsoleCommands(Contexts& contexts, GameModeService& gameModeService, engine::Console& console);

    void SetGameMode(int mode);

private:
    GameModeService& _gameModeService;
    engine::Console::Registration _setGameMode;
};

} // namespace Ostrel
