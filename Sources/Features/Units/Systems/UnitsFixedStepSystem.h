#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// Holds the fixed step systems of the crew units. They are not written yet: until
// then the group is empty and keeps its place in the list.
class UnitsFixedStepSystem final : public InjectableFeature {
public:
    explicit UnitsFixedStepSystem(Contexts& /*contexts*/)
        : InjectableFeature("UnitsFixedStepSystem") {}
};

} // namespace Ostrel
