#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"
#include "Sources/Features/Enemies/Systems/EnemySystems.h"

class Contexts;

namespace Ostrel {

// The enemies' fixed-step systems: the harpoon's hit, after physics reports it.
class EnemyFixedStepSystem final : public InjectableFeature {
public:
    explicit EnemyFixedStepSystem(Contexts& contexts)
        : InjectableFeature("EnemyFixedStepSystem") {
        Add(std::make_unique<HarpoonHitSystem>(contexts));
    }
};

} // namespace Ostrel
