#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// Holds the input step systems of the touch input detection. They are not written yet: until
// then the group is empty and keeps its place in the list.
class InputDetectionSystem final : public InjectableFeature {
public:
    explicit InputDetectionSystem(Contexts& /*contexts*/)
        : InjectableFeature("InputDetectionSystem") {}
};

} // namespace Ostrel
