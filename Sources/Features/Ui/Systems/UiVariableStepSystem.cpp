/*
 * Assembles the per-frame user-interface feature, which holds PanelVariableStepSystem as its one
 * child and owns it through a unique_ptr.
 */
#include "Sources/Features/Ui/Systems/UiVariableStepSystem.h"

#include "Sources/Features/Ui/Panels/Systems/PanelVariableStepSystem.h"

#include <memory>

namespace Ostrel {

UiVariableStepSystem::UiVariableStepSystem(Contexts& contexts)
    : InjectableFeature("UiVariableStepSystem") {
    Add(std::make_unique<PanelVariableStepSystem>(contexts));
}

} // namespace Ostrel
