#pragma once

#include "Sources/Features/GameState/Systems/EnterGameStateSystem.h"

namespace Ostrel {

// Raises SaveRequest when the game leaves the given state.
class SaveGameOnExitGameStateSystem final : public ExitGameStateSystem {
public:
    SaveGameOnExitGameStateSystem(Contexts& contexts, GameState state)
        : ExitGameStateSystem(contexts, state) {}

protected:
    void OnExit(GameState current) override;
};

// Raises SaveRequest when the game enters the given state.
class SaveGameOnEnterGameStateSystem final : public EnterGameStateSystem {
public:
    SaveGameOnEnterGameStateSystem(Contexts& contexts, GameState state)
        : EnterGameStateSystem(contexts, state) {}

protected:
    void OnEnter(GameState previous) override;
};

} // namespace Ostrel
