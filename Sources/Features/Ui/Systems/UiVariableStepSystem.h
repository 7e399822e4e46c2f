#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// The user interface's per-frame systems: the main-menu swipe.
class UiVariableStepSystem final : public InjectableFeature {
public:
    explicit UiVariableStepSystem(Contexts& contexts);
};

} // namespace Ostrel
