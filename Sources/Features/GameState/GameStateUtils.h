#pragma once

#include "Sources/Features/GameState/GameStateTypes.h"

namespace Ostrel {

struct GameStateUtils {
    static constexpr bool IsGameplayState(GameState state) { return state == GameState::Gameplay; }
};

} // namespace Ostrel
