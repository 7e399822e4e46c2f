#pragma once

#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Screen;
class SdlInputDevice;

struct WindowOptions {
    std::string title = "Ostrel";
    glm::ivec2 size{540, 960}; // in window coordinates; portrait as on a phone
    bool resizable = true;
    // Waits for the display between frames; off for stepped runs, which go
    // as fast as they can.
    bool vsync = true;
};

// What the window tells the application: focus, minimise and quit, so that
// progress is flushed as on a phone.
struct WindowHandlers {
    std::function<void(bool focused)> focus;
    std::function<void(bool paused)> pause;
    std::function<void()> quit;
};

// The one desktop window with its OpenGL 3.3 core context, on SDL2. Opening
// fails with a message (and no window) when there is no display or no such
// context; the runner then suggests running headless.
class DesktopWindow {
public:
    static constexpr std::string_view kLogSource = "DesktopWindow";

    static std::unique_ptr<DesktopWindow> Open(const WindowOptions& options, std::string& error);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Takes every pending SDL event: input goes to `input`, window changes
    // to the handlers. Call once before each frame.
    void PumpEvents(SdlInputDevice& input, const WindowHandlers& handlers);

    // The drawable size in pixels, at least 1x1 (a minimised window too).
    glm::ivec2 drawableSize() const;
    glm::ivec2 windowSize() const;
    // Dots per inch of the display the window is on, or 0 when unknown.
    float dpi() const;
    // Gives the screen the window's pixels and dpi.
    void UpdateScreen(Screen& screen) const;

    void SwapBuffers();

private:
    struct State;
    explicit DesktopWindow(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

} // namespace engine
