/*
 * Groups the combat systems into one feature, built from the shared contexts.
 */
#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"
#include "Sources/Features/Combat/Systems/CombatSystems.h"
#include "Sources/Features/Combat/Systems/PerformAttackSystem.h"

class Contexts;

namespace Ostrel {

// Resolves attack requests, then turns health at 0 into death.
class CombatSystem final : public InjectableFeature {
public:
    explicit CombatSystem(Contexts& contexts)
        : InjectableFeature("CombatSystem") {
        // This system stamps the landing that the area and over-time systems wait for; the death
        // check is added after the three that deal damage.
        Add(std::make_unique<PerformAttackSystem>(contexts));
        Add(std::make_unique<AOEAttackSystem>(contexts));
        Add(std::make_unique<DOTAttackSystem>(contexts));
        Add(std::make_unique<DestroyByHealthSystem>(contexts));
    }
};

} // namespace Ostrel
