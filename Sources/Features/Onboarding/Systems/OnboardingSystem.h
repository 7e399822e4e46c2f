#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"

class Contexts;

namespace Ostrel {

// The fixed step systems of the tutorials: the target registry, then the
// sweep of the tutorial event entities.
class OnboardingSystem final : public InjectableFeature {
public:
    explicit OnboardingSystem(Contexts& contexts);
};

} // namespace Ostrel
