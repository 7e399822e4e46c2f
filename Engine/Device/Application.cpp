/*
 * Passes quit requests to the runtime, which also answers whether one was made.
 */
#include "Engine/Device/Application.h"

#include "Engine/Core/Runtime.h"

namespace engine {

void Application::Quit() {
    runtime_.RequestQuit();
}

bool Application::quitRequested() const {
    return runtime_.quitRequested();
}

} // namespace engine
