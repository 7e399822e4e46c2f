#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// Holds the variable step systems of the hidden objects. They are not written yet: until
// then the group is empty and keeps its place in the list.
class HiddenObjectsSystem final : public InjectableFeature {
public:
    explicit HiddenObjectsSystem(Contexts& /*contexts*/)
        : InjectableFeature("HiddenObjectsSystem") {}
};

} // namespace Ostrel
