#pragma once

#include <glm/vec2.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace engine::detail {

// Writes RGBA pixels whose first row is the bottom one (as GL reads them)
// as a PNG with the top row first; false with `error` naming the file when
// the size does not match the pixels or the file cannot be written.
bool WritePngBottomUp(const std::filesystem::path& file, glm::ivec2 size,
                      const std::vector<unsigned char>& rgba, std::string& error);

} // namespace engine::detail
