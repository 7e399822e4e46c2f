#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"
#include "Sources/Features/Units/Systems/UnitsSystems.h"
#include "Sources/Features/Units/Upgrades/UnitUpgradesSystems.h"

class Contexts;

namespace Ostrel {

// The per-frame systems of the crew: the spawn and its combat values come
// before every attack rule reads them. The attack, specialization and
// ultimate systems take their places between them and the upgrades.
class UnitsVariableStepSystem final : public InjectableFeature {
public:
    explicit UnitsVariableStepSystem(Contexts& contexts)
        : InjectableFeature("UnitsVariableStepSystem") {
        Add(std::make_unique<InitCaptainSystem>(contexts));
        Add(std::make_unique<SpawnRandomUnitSystem>(contexts));
        Add(std::make_unique<UpgradeUnitSystem>(contexts));
        Add(std::make_unique<UnitUpgradesSystem>(contexts));
    }
};

} // namespace Ostrel
