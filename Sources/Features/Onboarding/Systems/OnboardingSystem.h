#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// Holds the fixed step systems of the tutorials. They are not written yet: until
// then the group is empty and keeps its place in the list.
class OnboardingSystem final : public InjectableFeature {
public:
    explicit OnboardingSystem(Contexts& /*contexts*/)
        : InjectableFeature("OnboardingSystem") {}
};

} // namespace Ostrel
