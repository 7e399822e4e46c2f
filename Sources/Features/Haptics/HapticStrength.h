/*
 * Strength levels that a haptic request carries from trigger to playback.
 */
#pragma once

namespace Ostrel {

enum class HapticStrength : int {
    Low = 0,
    Medium = 1,
    High = 2,
};

} // namespace Ostrel
