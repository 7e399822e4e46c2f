#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// Holds the variable step systems of the ship. They are not written yet: until
// then the group is empty and keeps its place in the list.
class ShipSystem final : public InjectableFeature {
public:
    explicit ShipSystem(Contexts& /*contexts*/)
        : InjectableFeature("ShipSystem") {}
};

} // namespace Ostrel
