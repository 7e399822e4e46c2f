#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// Holds the fixed step systems of the graphics quality settings. They are not written yet: until
// then the group is empty and keeps its place in the list.
class QualitySystem final : public InjectableFeature {
public:
    explicit QualitySystem(Contexts& /*contexts*/)
        : InjectableFeature("QualitySystem") {}
};

} // namespace Ostrel
