#pragma once

#include "Sources/Features/GameState/GameStateTypes.h"
#include "Sources/Generated/Meta/MetaContext.h"

namespace Ostrel {

struct GameStateUtils {
    static constexpr bool IsGameplayState(GameState state) { return state == GameState::Gameplay; }
    // Whether the game is in Gameplay now; false before any state is set.
    static bool IsInGameplay(MetaContext& meta) {
        return meta.hasGameState() && IsGameplayState(meta.gameState().current);
    }
};

} // namespace Ostrel
