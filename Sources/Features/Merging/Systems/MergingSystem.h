#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// Holds the variable step systems of merging. They are not written yet: until
// then the group is empty and keeps its place in the list.
class MergingSystem final : public InjectableFeature {
public:
    explicit MergingSystem(Contexts& /*contexts*/)
        : InjectableFeature("MergingSystem") {}
};

} // namespace Ostrel
