#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// CRC-32 (IEEE 802.3 polynomial, reflected), as used by zip and PNG.
std::uint32_t Crc32(std::string_view bytes);

} // namespace engine
