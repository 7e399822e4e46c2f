/*
 * Turns a game state into readable text. The views point at string literals, so they stay valid
 * for the whole run.
 */
#include "Sources/Features/GameState/GameStateNames.h"

namespace Ostrel {

std::string_view ToString(GameState state) {
    // With no default label, compilers can warn when a new state lacks a case; numbers outside the
    // enum reach the final return.
    switch (state) {
    case GameState::None:
        return "None";
    case GameState::MainMenu:
        return "MainMenu";
    case GameState::Matchmaking:
        return "Matchmaking";
    case GameState::PreGameplay:
        return "PreGameplay";
    case GameState::Gameplay:
        return "Gameplay";
    case GameState::GameOver:
        return "GameOver";
    case GameState::TitleScreen:
        return "TitleScreen";
    }
    return "unknown";
}

} // namespace Ostrel
