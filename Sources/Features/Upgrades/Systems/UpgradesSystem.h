#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// Holds the variable step systems of the upgrades. They are not written yet: until
// then the group is empty and keeps its place in the list.
class UpgradesSystem final : public InjectableFeature {
public:
    explicit UpgradesSystem(Contexts& /*contexts*/)
        : InjectableFeature("UpgradesSystem") {}
};

} // namespace Ostrel
