#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"
#include "Sources/Features/Resources/Systems/ResourcesSystems.h"

class Contexts;

namespace Ostrel {

// The fixed-step systems of the currency stores; the save runs last, so a
// change made by the others is written in the step it happens.
class ResourcesSystem final : public InjectableFeature {
public:
    explicit ResourcesSystem(Contexts& contexts)
        : InjectableFeature("ResourcesSystem") {
        Add(std::make_unique<ResourcesInitSystem>(contexts));
        Add(std::make_unique<ClaimEndLevelRewardSystem>(contexts));
        Add(std::make_unique<RoundResourcesResetSystem>(contexts));
        Add(std::make_unique<LevelStartingCurrencySystem>(contexts));
        Add(std::make_unique<PersistentResourcesLoadSystem>(contexts));
        Add(std::make_unique<PersistentResourcesSaveSystem>(contexts));
    }
};

} // namespace Ostrel
