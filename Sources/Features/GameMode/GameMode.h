#pragma once

namespace Ostrel {

// Stored as an int; a value-initialised record holds 0, which names no mode.
enum class GameMode : int {
    Default = 1,
};

} // namespace Ostrel
