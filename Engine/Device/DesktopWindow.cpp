/*
 * Opens an SDL window with an OpenGL core context, hands its events to the input device and the
 * caller's handlers, and reports size and density to the Screen. Open collects what it creates in
 * a State, whose destructor releases it on an early return as well as at the window's end.
 * PumpEvents offers each event to the input device first; one it does not take is reduced to a
 * WindowSignal, which picks the handler to call. Sizes are read from SDL on each call, so
 * UpdateScreen passes on the values of that moment.
 */
#include "Engine/Device/DesktopWindow.h"

#include "Engine/Device/Internal/WindowSignals.h"
#include "Engine/Device/Screen.h"
#include "Engine/Input/SdlInputDevice.h"

#include <fmt/format.h>
#include <glm/common.hpp>

#include <SDL.h>
#include <algorithm>

namespace engine {

namespace detail {

WindowSignal WindowSignalOf(const SDL_Event& event) {
    if (event.type == SDL_QUIT)
        return WindowSignal::Quit;
    if (event.type != SDL_WINDOWEVENT)
        return WindowSignal::None;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        return WindowSignal::FocusGained;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        return WindowSignal::FocusLost;
    case SDL_WINDOWEVENT_MINIMIZED:
        return WindowSignal::Minimised;
    case SDL_WINDOWEVENT_RESTORED:
        return WindowSignal::Restored;
    case SDL_WINDOWEVENT_CLOSE:
        // SDL can send both this and SDL_QUIT when the last window is closed, so a quit handler
        // has to cope with being called twice.
        return WindowSignal::Quit;
    default:
        return WindowSignal::None;
    }
}

} // namespace detail

namespace {

constexpr int kGlMajor = 3;
constexpr int kGlMinor = 3;

} // namespace

struct DesktopWindow::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool minimised = false;

    // The context goes before the window it was made for, and the video subsystem last. Null
    // members are skipped, which covers an Open that stopped halfway.
    ~State() {
        if (context)
            SDL_GL_DeleteContext(context);
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

DesktopWindow::DesktopWindow(std::unique_ptr<State> state)
    : state_(std::move(state)) {}

DesktopWindow::~DesktopWindow() = default;

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const WindowOptions& options, std::string& error) {
    // Both kinds of pointer events are wanted as they are: the input device
    // drops the ones SDL makes up from the other kind.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = fmt::format("no display could be opened ({})", SDL_GetError());
        return nullptr;
    }
    // Made only once the subsystem has started, because its destructor stops the subsystem again.
    auto state = std::make_unique<State>();
    // These have to be set before the window is created, since SDL uses them when it makes the
    // window and the context.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGlMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlMinor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    // A width or height below 1 is raised to 1, so (0, 600) asks for a window of 1 by 600.
    state->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     std::max(options.size.x, 1), std::max(options.size.y, 1), flags);
    if (!state->window) {
        error = fmt::format("no window could be opened ({})", SDL_GetError());
        return nullptr;
    }
    state->context = SDL_GL_CreateContext(state->window);
    if (!state->context) {
        error = fmt::format("no OpenGL {}.{} core context could be made ({})", kGlMajor, kGlMinor,
                            SDL_GetError());
        return nullptr;
    }
    int major = 0;
    int minor = 0;
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &major);
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, &minor);
    // The attributes were only requests, so the version obtained is checked. With 3.3 counted as
    // 33, a 3.2 context gives 32 and is refused, while 4.1 gives 41 and passes.
    if (major * 10 + minor < kGlMajor * 10 + kGlMinor) {
        error = fmt::format("the OpenGL context is {}.{}, {}.{} core is needed", major, minor, kGlMajor,
                            kGlMinor);
        return nullptr;
    }
    // A display that cannot wait leaves the pacing to the runner.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    return std::unique_ptr<DesktopWindow>(new DesktopWindow(std::move(state)));
}

void DesktopWindow::PumpEvents(SdlInputDevice& input, const WindowHandlers& handlers) {
    input.SetWindowSize(windowSize(), drawableSize());
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (input.Feed(event))
            continue;
        switch (detail::WindowSignalOf(event)) {
        case detail::WindowSignal::FocusGained:
            // Handlers are optional; an empty one is skipped, as calling an empty std::function
            // would throw.
            if (handlers.focus)
                handlers.focus(true);
            break;
        case detail::WindowSignal::FocusLost:
            if (handlers.focus)
                handlers.focus(false);
            break;
        case detail::WindowSignal::Minimised:
            state_->minimised = true;
            if (handlers.pause)
                handlers.pause(true);
            break;
        case detail::WindowSignal::Restored:
            // SDL also reports a restore when a maximised window returns to normal size. The flag
            // tells the two apart, so only a restore after a minimise ends the pause.
            if (state_->minimised && handlers.pause)
                handlers.pause(false);
            state_->minimised = false;
            break;
        case detail::WindowSignal::Quit:
            if (handlers.quit)
                handlers.quit();
            break;
        case detail::WindowSignal::None:
            break;
        }
        // The event may have been a resize, even when it maps to None. Refreshing here gives later
        // events of the same batch the new sizes.
        input.SetWindowSize(windowSize(), drawableSize());
    }
}

glm::ivec2 DesktopWindow::drawableSize() const {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(state_->window, &size.x, &size.y);
    return glm::max(size, glm::ivec2(1));
}

glm::ivec2 DesktopWindow::windowSize() const {
    glm::ivec2 size{0};
    SDL_GetWindowSize(state_->window, &size.x, &size.y);
    // At least 1 on each axis, even for a size reported as 0; dpi() divides by the width.
    return glm::max(size, glm::ivec2(1));
}

float DesktopWindow::dpi() const {
    const int display = SDL_GetWindowDisplayIndex(state_->window);
    float diagonal = 0.0f;
    // A density that cannot be found out is reported as 0.
    if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0)
        return 0.0f;
    // The display's figure is for window coordinates; drawable pixels may be denser.
    const float scale = static_cast<float>(drawableSize().x) / static_cast<float>(windowSize().x);
    // A display figure of 96 with 1600 drawable pixels across a window 800 wide gives 192.
    return diagonal * scale;
}

void DesktopWindow::UpdateScreen(Screen& screen) const {
    const glm::ivec2 size = drawableSize();
    screen.SetSize(size.x, size.y);
    screen.SetDpi(dpi());
}

void DesktopWindow::SwapBuffers() {
    // With vsync in effect this call may wait for the display, which then paces the frames.
    SDL_GL_SwapWindow(state_->window);
}

} // namespace engine
