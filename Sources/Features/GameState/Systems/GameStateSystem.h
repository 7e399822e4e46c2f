#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// The game-state group of the fixed step: initialises the state, applies the
// requests, clears the result when a run starts, clears the gameplay pool in
// the main menu and ends a run on the captain's death or at the finish line.
class GameStateSystem final : public InjectableFeature {
public:
    explicit GameStateSystem(Contexts& contexts);
};

} // namespace Ostrel
