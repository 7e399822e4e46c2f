#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"
#include "Sources/Features/Units/Systems/TargetEnemyOnTapSystem.h"

class Contexts;

namespace Ostrel {

// The crew's fixed step systems: the tap that moves the focus.
class UnitsFixedStepSystem final : public InjectableFeature {
public:
    explicit UnitsFixedStepSystem(Contexts& contexts)
        : InjectableFeature("UnitsFixedStepSystem") {
        Add(std::make_unique<TargetEnemyOnTapSystem>(contexts));
    }
};

} // namespace Ostrel
