#pragma once

#include <string>

namespace Ostrel {

struct IntUtils {
    // A short price text: up to 999 the plain digits; thousands and millions
    // truncated to one decimal ("12.3K", "1.2M"), billions rounded ("2.0B").
    // Numbers are written in the invariant culture (',' groups, '.' decimals).
    static std::string ToFormattedPrice(int val);
};

} // namespace Ostrel
