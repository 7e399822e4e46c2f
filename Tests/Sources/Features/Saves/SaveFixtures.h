/*
 * Helpers that locate save fixtures and read or write whole files byte for byte.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace Ostrel::test {

inline std::filesystem::path SaveFixture(const std::string& name) {
    return std::filesystem::path(OSTREL_FIXTURES_DIR) / "Saves" / name;
}

inline std::string ReadWholeFile(const std::filesystem::path& file) {
    // Binary mode keeps line endings unchanged. A file that cannot be opened yields an empty
    // string.
    std::ifstream in(file, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

inline void WriteWholeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace Ostrel::test
