/*
 * Bundles the ship's systems into one feature, adding range setup first, then movement, then
 * income, all working on the same Contexts.
 */
#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"
#include "Sources/Features/Ship/Systems/ShipSystems.h"

class Contexts;

namespace Ostrel {

// The per-frame systems of the ship.
class ShipSystem final : public InjectableFeature {
public:
    explicit ShipSystem(Contexts& contexts)
        : InjectableFeature("ShipSystem") {
        Add(std::make_unique<InitShipSystem>(contexts));
        Add(std::make_unique<MoveShipSystem>(contexts));
        Add(std::make_unique<GenerateSoftCurrencySystem>(contexts));
    }
};

} // namespace Ostrel
