#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"
#include "Sources/Features/Units/Systems/UltimateAttackSystems.h"
#include "Sources/Features/Units/Systems/UnitAttackSystems.h"
#include "Sources/Features/Units/Systems/UnitsSystems.h"
#include "Sources/Features/Units/Upgrades/UnitUpgradesSystems.h"

class Contexts;

namespace Ostrel {

// The per-frame systems of the crew: the spawn and its combat values come
// before every attack rule reads them; the upgrades come last.
class UnitsVariableStepSystem final : public InjectableFeature {
public:
    explicit UnitsVariableStepSystem(Contexts& contexts)
        : InjectableFeature("UnitsVariableStepSystem") {
        Add(std::make_unique<InitCaptainSystem>(contexts));
        Add(std::make_unique<SpawnRandomUnitSystem>(contexts));
        Add(std::make_unique<UpgradeUnitSystem>(contexts));
        Add(std::make_unique<UnitAttackSystem>(contexts));
        Add(std::make_unique<SharpshooterSystem>(contexts));
        Add(std::make_unique<CookSystem>(contexts));
        Add(std::make_unique<BomberSystem>(contexts));
        Add(std::make_unique<UltimateAttackSystem>(contexts));
        Add(std::make_unique<UltimateRefreshTimeForTutorialSystem>(contexts));
        Add(std::make_unique<UnitUpgradesSystem>(contexts));
    }
};

} // namespace Ostrel
