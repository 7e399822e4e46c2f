#pragma once

#include "Sources/Features/GameState/Systems/EnterGameStateSystem.h"

namespace Ostrel {

// Entering Gameplay removes the result left from the previous run, so the
// current result reads None during a run.
class CleanGameResultSystem final : public EnterGameStateSystem {
public:
    explicit CleanGameResultSystem(Contexts& contexts);

protected:
    void OnEnter(GameState previous) override;
};

// Raises the save request when the game enters GameOver. No list runs it: the
// save feature saves on leaving GameOver instead.
class SaveGameOnGameOverSystem final : public EnterGameStateSystem {
public:
    explicit SaveGameOnGameOverSystem(Contexts& contexts);

protected:
    void OnEnter(GameState previous) override;
};

} // namespace Ostrel
