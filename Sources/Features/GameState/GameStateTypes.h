// The game's state, sub-state and result; each is stored as an int.
#pragma once

namespace Ostrel {

enum class GameState : int {
    None = 0,
    MainMenu = 1,
    Matchmaking = 2,
    PreGameplay = 3,
    Gameplay = 4,
    GameOver = 5,
    TitleScreen = 6,
};

enum class GameSubState : int {
    None = 0,
    InfoPopup = 1,
    PerkPick = 2,
};

enum class GameResult : int {
    None = 0,
    Success = 1,
    Failure = 2,
    Restart = 3,
    PlayerExit = 4,
};

} // namespace Ostrel
