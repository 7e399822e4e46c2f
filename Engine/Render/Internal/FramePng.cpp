/*
 * Turns a bottom-first RGBA buffer into a PNG file by copying its rows in reverse order into a
 * second buffer and handing that to stb_image_write.
 */
#include "Engine/Render/Internal/FramePng.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <stb_image_write.h>

namespace engine::detail {

bool WritePngBottomUp(const std::filesystem::path& file, glm::ivec2 size,
                      const std::vector<unsigned char>& rgba, std::string& error) {
    // Widening to size_t before multiplying keeps a large image from overflowing int; a 2x3 image
    // must come with exactly 24 bytes.
    if (size.x <= 0 || size.y <= 0 ||
        rgba.size() != static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4) {
        error = fmt::format("cannot write '{}': {}x{} does not match {} bytes of pixels", file.string(),
                            size.x, size.y, rgba.size());
        return false;
    }
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    std::vector<unsigned char> topDown(rgba.size());
    for (int y = 0; y < size.y; ++y) {
        const auto source = rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y));
        // With size 2x3 a row is 8 bytes, so source row 0 lands at byte 16, the last row of the
        // output.
        std::copy_n(source, row,
                    topDown.begin() +
                        static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(size.y - 1 - y)));
    }
    if (stbi_write_png(file.string().c_str(), size.x, size.y, 4, topDown.data(), static_cast<int>(row)) ==
        0) {
        error = fmt::format("cannot write '{}'", file.string());
        return false;
    }
    return true;
}

} // namespace engine::detail
