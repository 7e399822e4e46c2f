#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"
#include "Sources/Features/Ui/Loading/Systems/LoadingSystems.h"

#include <memory>

class Contexts;

namespace Ostrel {

// Holds the fixed step systems of the user interface; the loading systems
// come after the window systems.
class UiSystem final : public InjectableFeature {
public:
    explicit UiSystem(Contexts& contexts)
        : InjectableFeature("UiSystem") {
        Add(std::make_unique<LoadingSystem>(contexts));
    }
};

} // namespace Ostrel
