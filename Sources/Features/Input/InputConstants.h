#pragma once

namespace Ostrel {

// Screens that report fewer dots per inch (or none) are measured at this many,
// so that distances in inches stay usable.
inline constexpr float kMinimumDpi = 72.0f;

} // namespace Ostrel
