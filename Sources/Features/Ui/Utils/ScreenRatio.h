#pragma once

#include "Engine/Device/Screen.h"

#include <algorithm>

namespace Ostrel {

// Width over height of the screen. A side of unknown size (a minimised
// window) counts as 1 pixel, so no ratio of the panels divides by 0.
inline float ScreenAspect(const engine::Screen& screen) {
    return static_cast<float>(std::max(screen.width(), 1)) / static_cast<float>(std::max(screen.height(), 1));
}

} // namespace Ostrel
