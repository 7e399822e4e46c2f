#pragma once

#include "Sources/Features/GameState/GameStateTypes.h"

class Contexts;

namespace engine {
class Time;
}

namespace Ostrel {

// Reads and writes the game's top-level state, sub-state and result, the
// unique components of the meta context. SetState and SetGameResult act at
// once; the requests are applied by the game-state feature in the next fixed
// step, for code that runs outside it (buttons, console, level start).
class GameStateService {
public:
    GameStateService(Contexts& contexts, engine::Time& time);

    // Replaces the state with {newState, CurrentState()} and stamps the change
    // time, also when newState is already current.
    void SetState(GameState newState);
    GameState CurrentState() const;
    GameState PreviousState() const;

    void SetSubState(GameSubState newState);
    GameSubState CurrentSubState() const;

    void SetGameResult(GameResult result);
    GameResult CurrentGameResult() const;

    void RequestStateChange(GameState newState);
    void RequestGameResultChange(GameResult newResult);

private:
    Contexts& _contexts;
    engine::Time& _time;
};

} // namespace Ostrel
