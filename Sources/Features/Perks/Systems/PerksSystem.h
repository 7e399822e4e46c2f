#pragma once

#include "Sources/Core/Utils/InjectableFeature.h"
#include "Sources/Features/Perks/Systems/OpenShopAtMerchantLineSystem.h"

class Contexts;

namespace Ostrel {

// The first per-frame group. The shop's free-reroll and heal-item systems
// stand before and after the merchant line once the shop is written.
class PerksSystem final : public InjectableFeature {
public:
    explicit PerksSystem(Contexts& contexts)
        : InjectableFeature("PerksSystem") {
        Add(std::make_unique<OpenShopAtMerchantLineSystem>(contexts));
    }
};

} // namespace Ostrel
