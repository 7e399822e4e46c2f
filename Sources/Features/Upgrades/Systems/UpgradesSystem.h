#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"
#include "Sources/Features/Upgrades/Systems/UpgradeLevelsSystems.h"

#include <memory>

class Contexts;

namespace Ostrel {

// The captain's upgrade levels: loaded once, applied to the captain's health,
// written back on every change.
class UpgradesSystem final : public InjectableFeature {
public:
    explicit UpgradesSystem(Contexts& contexts)
        : InjectableFeature("UpgradesSystem") {
        Add(std::make_unique<LoadUpgradeLevelsSystem>(contexts));
        Add(std::make_unique<UpgradeHealthSystem>(contexts));
        Add(std::make_unique<SaveUpgradeLevelsSystem>(contexts));
    }
};

} // namespace Ostrel
