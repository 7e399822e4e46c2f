/*
 * Connects a console command to GameModeService, passing the typed number on as a mode.
 */
#include "Sources/Features/GameMode/Services/GameModeConsoleCommands.h"

#include "Sources/Features/GameMode/Services/GameModeService.h"

namespace Ostrel {

// The console is given this object's address, so the object must not move while registered. The
// service reference is declared first and so is set before the command is registered.
GameModeConsoleCommands::GameModeConsoleCommands(Contexts& /*contexts*/, GameModeService& gameModeService,
                                                 engine::Console& console)
    : _gameModeService(gameModeService)
    , _setGameMode(
          console.Register("SetGameMode", this, &GameModeConsoleCommands::SetGameMode,
                           {.description = "Sets the game mode to any number", .argumentNames = {"mode"}})) {}

// GameMode has int as its fixed underlying type, so the cast is defined for any int; 7 is stored
// as 7 though no mode has that name.
void GameModeConsoleCommands::SetGameMode(int mode) {
    _gameModeService.SetMode(static_cast<GameMode>(mode));
}

} // namespace Ostrel
