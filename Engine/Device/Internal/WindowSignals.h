#pragma once

union SDL_Event;

namespace engine::detail {

// What one SDL event means to the application, apart from input.
enum class WindowSignal { None, FocusGained, FocusLost, Minimised, Restored, Quit };

WindowSignal WindowSignalOf(const SDL_Event& event);

} // namespace engine::detail
