#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"
#include "Sources/Features/Perks/Systems/OpenShopAtMerchantLineSystem.h"
#include "Sources/Features/Shop/Systems/ShopSystems.h"

class Contexts;

namespace Ostrel {

// The first per-frame group: the run's free rerolls, the merchant line that
// opens the shop and the heal of a bought heal item.
class PerksSystem final : public InjectableFeature {
public:
    explicit PerksSystem(Contexts& contexts)
        : InjectableFeature("PerksSystem") {
        Add(std::make_unique<SetFreeRerollsSystem>(contexts));
        Add(std::make_unique<OpenShopAtMerchantLineSystem>(contexts));
        Add(std::make_unique<HealPlayerByItemSystem>(contexts));
    }
};

} // namespace Ostrel
