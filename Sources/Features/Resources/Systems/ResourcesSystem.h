#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// Holds the fixed step systems of the currencies. They are not written yet: until
// then the group is empty and keeps its place in the list.
class ResourcesSystem final : public InjectableFeature {
public:
    explicit ResourcesSystem(Contexts& /*contexts*/)
        : InjectableFeature("ResourcesSystem") {}
};

} // namespace Ostrel
