#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// Holds the variable step systems of the crew units. They are not written yet: until
// then the group is empty and keeps its place in the list.
class UnitsVariableStepSystem final : public InjectableFeature {
public:
    explicit UnitsVariableStepSystem(Contexts& /*contexts*/)
        : InjectableFeature("UnitsVariableStepSystem") {}
};

} // namespace Ostrel
