// The game's state, sub-state and result; each is stored as an int.
#pragma once

#include <string_view>
#include <utility>

namespace Ostrel {

// The numbers are written out because states are stored as ints: renumbering one would change what
// a stored value means. A new state also needs a row in kGameStateNames and a case in ToString.
enum class GameState : int {
    None = 0,
    MainMenu = 1,
    Matchmaking = 2,
    PreGameplay = 3,
    Gameplay = 4,
    GameOver = 5,
    TitleScreen = 6,
};

// Scene data names states by their member names.
inline constexpr std::pair<std::string_view, GameState> kGameStateNames[] = {
    {"None", GameState::None},
    {"MainMenu", GameState::MainMenu},
    {"Matchmaking", GameState::Matchmaking},
    {"PreGameplay", GameState::PreGameplay},
    {"Gameplay", GameState::Gameplay},
    {"GameOver", GameState::GameOver},
    {"TitleScreen", GameState::TitleScreen},
};
// The argument only selects the overload by its type; its value is not used.
constexpr const auto& EnumEntries(GameState) {
    return kGameStateNames;
}

enum class GameSubState : int {
    None = 0,
    InfoPopup = 1,
    PerkPick = 2,
};

// None is also what GameStateService reports while no result is stored.
enum class GameResult : int {
    None = 0,
    Success = 1,
    Failure = 2,
    Restart = 3,
    PlayerExit = 4,
};

// A new result needs a row here to be found by name.
inline constexpr std::pair<std::string_view, GameResult> kGameResultNames[] = {
    {"None", GameResult::None},
    {"Success", GameResult::Success},
    {"Failure", GameResult::Failure},
    {"Restart", GameResult::Restart},
    {"PlayerExit", GameResult::PlayerExit},
};
constexpr const auto& EnumEntries(GameResult) {
    return kGameResultNames;
}

} // namespace Ostrel
