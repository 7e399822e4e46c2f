/*
 * Computes a checksum one byte at a time, using a 256-entry table built at compile time by
 * MakeTable.
 */
#include "Engine/Storage/Internal/Crc32.h"

#include <array>

namespace engine {
namespace {

constexpr std::array<std::uint32_t, 256> MakeTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit) {
            c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
        }
        table[i] = c;
    }
    return table;
}

constexpr auto kTable = MakeTable();

} // namespace

std::uint32_t Crc32(std::string_view bytes) {
    // Empty input skips the loop, so the two inversions cancel and the result is 0.
    std::uint32_t crc = 0xFFFFFFFFU;
    for (char ch : bytes) {
        crc = kTable[(crc ^ static_cast<unsigned char>(ch)) & 0xFFU] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFU;
}

} // namespace engine
