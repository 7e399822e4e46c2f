/*
 * Builds the window feature by adding its systems in a fixed order.
 */
#include "Sources/Features/Ui/Windows/Systems/WindowSystem.h"

#include "Sources/Features/Ui/Windows/Systems/WindowSystems.h"

#include <memory>

namespace Ostrel {

WindowSystem::WindowSystem(Contexts& contexts)
    : InjectableFeature("WindowSystem") {
    Add(std::make_unique<WindowStackInitSystem>(contexts));
    Add(std::make_unique<OnGameStateChangeWindowCloseSystem>(contexts));
    // Opens come before closes, so a window asked to do both in one step ends closed.
    Add(std::make_unique<WindowOpenSystem>(contexts));
    Add(std::make_unique<WindowCloseSystem>(contexts));
}

} // namespace Ostrel
