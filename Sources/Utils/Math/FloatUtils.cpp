/*
 * Maps a value linearly between two ranges, guarded by a relative float comparison.
 */
#include "Sources/Utils/Math/FloatUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Ostrel {

namespace {

bool Approximately(float a, float b) {
    // The tolerance grows with the larger operand, about 0.001 at 1000; the tiny floor lets two
    // zeros pass the strict less-than.
    const float tolerance = std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)),
                                     8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(b - a) < tolerance;
}

} // namespace

float FloatUtils::Remap(float input, float from1, float to1, float from2, float to2) {
    if (Approximately(from1, to1))
        return from2;
    return (input - from1) / (to1 - from1) * (to2 - from2) + from2;
}

} // namespace Ostrel
