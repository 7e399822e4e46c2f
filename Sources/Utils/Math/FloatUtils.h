#pragma once

namespace Ostrel {

struct FloatUtils {
    // Maps input from [from1, to1] onto [from2, to2], unclamped. An input range
    // of (about) zero width has no slope, so it gives from2, the start of the
    // output range, instead of a division by zero.
    static float Remap(float input, float from1, float to1, float from2, float to2);
};

} // namespace Ostrel
