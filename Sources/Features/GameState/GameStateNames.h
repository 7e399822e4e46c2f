#pragma once

#include "Sources/Features/GameState/GameStateTypes.h"

#include <string_view>

namespace Ostrel {

// The member name of a state ("TitleScreen"), or "unknown" for a number that names none.
std::string_view ToString(GameState state);

} // namespace Ostrel
