#pragma once

#include <glm/vec2.hpp>

namespace engine {

// The display the game shows on: its size in pixels and its dots per inch.
// Headless it keeps what the project settings give it; a window keeps it
// up to date. A value of 0 means unknown; readers guard against it.
class Screen {
public:
    Screen() = default;
    Screen(int width, int height, float dpi);

    int width() const { return width_; }
    int height() const { return height_; }
    float dpi() const { return dpi_; }
    glm::vec2 size() const;

    // Each setter refuses what a display cannot report (negative or not
    // finite) and says so.
    bool SetSize(int width, int height);
    bool SetDpi(float dpi);

private:
    int width_ = 0;
    int height_ = 0;
    float dpi_ = 0.0f;
};

} // namespace engine
