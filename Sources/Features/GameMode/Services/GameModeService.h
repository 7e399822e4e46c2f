#pragma once

#include "Sources/Features/GameMode/GameMode.h"

class Contexts;

namespace Ostrel {

// Keeps the game mode, a meta unique component that views show or hide themselves by.
class GameModeService {
public:
    explicit GameModeService(Contexts& contexts);

    // The current mode, or Default before any mode was set.
    GameMode CurrentGameMode() const;
    // Replaces the mode with {newMode, CurrentGameMode()}; reported as a change
    // also when the mode stays the same. Any number is stored.
    void SetMode(GameMode newMode);

private:
    Contexts& _contexts;
};

} // namespace Ostrel
