#pragma once

namespace Ostrel {

// Which clock a timer runs on.
enum class TimeMode : int {
    Scaled = 0,
    Unscaled = 1,
    Simulation = 2,
};

} // namespace Ostrel
