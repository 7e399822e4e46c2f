#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// Holds the variable step systems of the user interface. They are not written yet: until
// then the group is empty and keeps its place in the list.
class UiVariableStepSystem final : public InjectableFeature {
public:
    explicit UiVariableStepSystem(Contexts& /*contexts*/)
        : InjectableFeature("UiVariableStepSystem") {}
};

} // namespace Ostrel
