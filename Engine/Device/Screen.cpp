/*
 * Holds a display's size and dpi. The constructor goes through the setters, so a refused value
 * leaves the 0 default in place.
 */
#include "Engine/Device/Screen.h"

#include <cmath>

namespace engine {

Screen::Screen(int width, int height, float dpi) {
    SetSize(width, height);
    SetDpi(dpi);
}

glm::vec2 Screen::size() const {
    return {static_cast<float>(width_), static_cast<float>(height_)};
}

bool Screen::SetSize(int width, int height) {
    // Both sides are checked before either is stored, so a refusal keeps the old size whole.
    if (width < 0 || height < 0)
        return false;
    width_ = width;
    height_ = height;
    return true;
}

bool Screen::SetDpi(float dpi) {
    if (!std::isfinite(dpi) || dpi < 0.0f)
        return false;
    dpi_ = dpi;
    return true;
}

} // namespace engine
