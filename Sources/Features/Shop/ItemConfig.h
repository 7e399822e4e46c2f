/*
 * Holds the data of a shop item, with its fields registered by name in DescribeFields.
 * ItemShop::Draw combines the prices and the maximum with the level already held to decide whether
 * the item can be offered.
 */
#pragma once

#include "Engine/Assets/Fields.h"
#include "Sources/Features/Perks/PerkConfig.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Ostrel {

// One offer of the merchant's shop; a bought item becomes a held perk.
class ItemConfig : public engine::Asset {
public:
    std::string displayName;
    std::string sprite;
    // May be null; the shop then does not treat the item as a heal.
    std::shared_ptr<PerkConfig> perkConfig;
    std::string itemDescription;
    std::int32_t basePrice = 0;
    // Added once per held level: basePrice 10 with pricePerTier 5 makes 20 at level 2.
    std::int32_t pricePerTier = 0;
    bool limitedAmount = false;
    // Draw prefers items held below this level; at 0 the item can only be drawn when it costs
    // nothing.
    std::int32_t maxAmount = 0;

    static void DescribeFields(engine::FieldTable<ItemConfig>& fields) {
        fields.Add("displayName", &ItemConfig::displayName);
        fields.Add("sprite", &ItemConfig::sprite);
        fields.Add("perkConfig", &ItemConfig::perkConfig);
        fields.Add("itemDescription", &ItemConfig::itemDescription);
        fields.Add("basePrice", &ItemConfig::basePrice);
        fields.Add("pricePerTier", &ItemConfig::pricePerTier);
        fields.Add("limitedAmount", &ItemConfig::limitedAmount);
        fields.Add("maxAmount", &ItemConfig::maxAmount);
    }
};

} // namespace Ostrel
