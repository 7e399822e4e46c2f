#include "Sources/Utils/Math/IntUtils.h"

#include <cstdint>

namespace Ostrel {

namespace {

constexpr std::int64_t kThousand = 1000;
constexpr std::int64_t kMillion = 1000 * kThousand;
constexpr std::int64_t kBillion = 1000 * kMillion;

// tenths / 10 with its one decimal digit and the unit letter; an int's
// whole part never reaches four digits in any unit, so no group separator
// is ever written.
std::string Tenths(std::int64_t tenths, char unit) {
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + unit;
}

} // namespace

std::string IntUtils::ToFormattedPrice(int val) {
    const std::int64_t value = val;
    if (value < kThousand)
        return std::to_string(val);
    if (value < kMillion)
        return Tenths(value / (kThousand / 10), 'K');
    if (value < kBillion)
        return Tenths(value / (kMillion / 10), 'M');
    // Half away from zero; the value is positive here.
    return Tenths((value + kBillion / 20) / (kBillion / 10), 'B');
}

} // namespace Ostrel
