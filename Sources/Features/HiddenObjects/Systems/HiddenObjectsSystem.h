#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"
#include "Sources/Features/HiddenObjects/Systems/HiddenObjectSystems.h"

class Contexts;

namespace Ostrel {

// The three kinds of hidden objects react to the same taps, each to its own objects.
class HiddenObjectsSystem final : public InjectableFeature {
public:
    explicit HiddenObjectsSystem(Contexts& contexts)
        : InjectableFeature("HiddenObjectsSystem") {
        Add(std::make_unique<HiddenSoftCurrencySystem>(contexts));
        Add(std::make_unique<HiddenHealPotionSystem>(contexts));
        Add(std::make_unique<HiddenExplosionSystem>(contexts));
    }
};

} // namespace Ostrel
