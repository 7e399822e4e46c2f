/*
 * Checks the mapping from SDL events to the signals the application reacts to. Each case builds
 * one event by hand and passes it to WindowSignalOf, so no window is needed. Closing the window
 * and SDL's own quit event both give Quit, and unrelated events give None.
 */
#include "Engine/Device/Internal/WindowSignals.h"

#include <gtest/gtest.h>

#include <SDL.h>

namespace engine::detail {
namespace {

struct SignalCase {
    Uint32 type;
    Uint8 windowEvent;
    WindowSignal expected;
};

TEST(WindowSignals, FocusMinimiseAndQuitReachTheApplication) {
    const SignalCase cases[] = {
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, WindowSignal::FocusLost},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, WindowSignal::FocusGained},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, WindowSignal::Minimised},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, WindowSignal::Restored},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_CLOSE, WindowSignal::Quit},
        {SDL_QUIT, 0, WindowSignal::Quit},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MOVED, WindowSignal::None},
        {SDL_KEYDOWN, 0, WindowSignal::None},
    };
    for (const SignalCase& c : cases) {
        SDL_Event event{};
        event.type = c.type;
        // SDL_Event is a union, so this byte is window data only when the type is SDL_WINDOWEVENT.
        if (c.type == SDL_WINDOWEVENT)
            event.window.event = c.windowEvent;
        EXPECT_EQ(WindowSignalOf(event), c.expected) << c.type << " " << int(c.windowEvent);
    }
}

} // namespace
} // namespace engine::detail
