#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// Holds the fixed step systems of the haptics. They are not written yet: until
// then the group is empty and keeps its place in the list.
class HapticSystems final : public InjectableFeature {
public:
    explicit HapticSystems(Contexts& /*contexts*/)
        : InjectableFeature("HapticSystems") {}
};

} // namespace Ostrel
