#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// Holds the variable step systems of the perks. They are not written yet: until
// then the group is empty and keeps its place in the list.
class PerksSystem final : public InjectableFeature {
public:
    explicit PerksSystem(Contexts& /*contexts*/)
        : InjectableFeature("PerksSystem") {}
};

} // namespace Ostrel
