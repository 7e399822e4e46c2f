#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::detail {

// A number to format: sign, the digits before the point (no leading zeros;
// empty for a magnitude below 1) and the exact digits after it.
struct DecimalDigits {
    bool negative = false;
    std::string integer;
    std::string fraction;
};

// Invariant-culture number formats; each throws FormatError for a format it
// does not know. Floats and doubles differ only in their shortest form.
std::string FormatInteger(std::int64_t value, std::string_view format);
std::string FormatUnsigned(std::uint64_t value, std::string_view format);
std::string FormatFloating(double value, bool singlePrecision, std::string_view format);

} // namespace engine::detail
