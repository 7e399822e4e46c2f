/*
 * Assembles the fixed-step user-interface feature from five child systems that share one Contexts.
 */
#include "Sources/Features/Ui/Systems/UiSystem.h"

#include "Sources/Features/Ui/Buttons/Systems/ButtonSystem.h"
#include "Sources/Features/Ui/Loading/Systems/LoadingSystems.h"
#include "Sources/Features/Ui/Panels/Systems/PanelSystem.h"
#include "Sources/Features/Ui/Systems/HardwareButtonSystems.h"
#include "Sources/Features/Ui/Windows/Systems/WindowSystem.h"

#include <memory>

namespace Ostrel {

UiSystem::UiSystem(Contexts& contexts)
    : InjectableFeature("UiSystem") {
    // Every child is handed over through a unique_ptr, so the feature owns it. The sequence of Add
    // calls matters: ButtonSystem has to stay ahead of WindowSystem.
    Add(std::make_unique<UiControlSystem>(contexts));
    Add(std::make_unique<ButtonSystem>(contexts));
    Add(std::make_unique<PanelSystem>(contexts));
    Add(std::make_unique<WindowSystem>(contexts));
    Add(std::make_unique<LoadingSystem>(contexts));
}

} // namespace Ostrel
