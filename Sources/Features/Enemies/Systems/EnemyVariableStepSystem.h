#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"
#include "Sources/Features/Enemies/Systems/EnemySystems.h"

class Contexts;

namespace Ostrel {

// The enemies' per-frame systems: their requests are taken up by combat later in the frame.
class EnemyVariableStepSystem final : public InjectableFeature {
public:
    explicit EnemyVariableStepSystem(Contexts& contexts)
        : InjectableFeature("EnemyVariableStepSystem") {
        Add(std::make_unique<EnemyAttackSystem>(contexts));
        Add(std::make_unique<ClaimRewardFromEnemySystem>(contexts));
        Add(std::make_unique<HarpoonerSystem>(contexts));
        Add(std::make_unique<KamikadzeSystem>(contexts));
        Add(std::make_unique<AlchemistSystem>(contexts));
        Add(std::make_unique<BerserkerSystem>(contexts));
    }
};

} // namespace Ostrel
