/*
 * Builds the feature from its three systems; auto-submit is added before the submit system so that
 * its requests need not wait a step.
 */
#include "Sources/Features/Ui/Buttons/Systems/ButtonSystem.h"

#include "Sources/Features/Ui/Buttons/Systems/ButtonSubmitSystem.h"

#include <memory>

namespace Ostrel {

ButtonSystem::ButtonSystem(Contexts& contexts)
    : InjectableFeature("ButtonSystem") {
    Add(std::make_unique<ButtonAutoSubmitSystem>(contexts));
    Add(std::make_unique<ButtonSubmitSystem>(contexts));
    Add(std::make_unique<ButtonHoldSubmitSystem>(contexts));
}

} // namespace Ostrel
