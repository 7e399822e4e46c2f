// The kinds of hidden objects and the configuration each kind is placed with.
#pragma once

#include "Engine/Assets/Fields.h"

#include <string_view>
#include <utility>

namespace Ostrel {

// Each value is handled by the tap system built for it, so a new kind needs a system as well as an
// entry in the table below.
enum class HiddenObjectType : int {
    SoftCurrency = 0,
    HealPotion = 1,
    Explosion = 2,
};

// Pairs the names with the values; an enum value left out here has no name to be looked up by.
inline constexpr std::pair<std::string_view, HiddenObjectType> kHiddenObjectTypes[] = {
    {"SoftCurrency", HiddenObjectType::SoftCurrency},
    {"HealPotion", HiddenObjectType::HealPotion},
    {"Explosion", HiddenObjectType::Explosion}};
// The argument's value is unused; its type alone picks this overload.
constexpr const auto& EnumEntries(HiddenObjectType) {
    return kHiddenObjectTypes;
}

// Which system acts on an object placed with this configuration.
class HiddenObjectConfig : public engine::Asset {
public:
    // Must agree with the concrete class. A tap system first compares this value and then checks
    // the class through Matches; a mismatch logs a warning and the object is not found.
    HiddenObjectType hiddenObjectType = HiddenObjectType::SoftCurrency;

    static void DescribeFields(engine::FieldTable<HiddenObjectConfig>& fields) {
        fields.Add("hiddenObjectType", &HiddenObjectConfig::hiddenObjectType);
    }
};

class HiddenSoftCurrencyConfig final : public HiddenObjectConfig {
public:
    int amount = 0;

    static void DescribeFields(engine::FieldTable<HiddenSoftCurrencyConfig>& fields) {
        // Brings in hiddenObjectType, without which this table would describe only the amount.
        fields.Inherit<HiddenObjectConfig>();
        fields.Add("amount", &HiddenSoftCurrencyConfig::amount);
    }
};

// Restores hpToRestore times the captain's maximum health.
class HiddenHealPotionConfig final : public HiddenObjectConfig {
public:
    // A whole multiplier, not health points: 1 already fills the bar, because the result is capped
    // at the maximum. Negative values count as 0.
    int hpToRestore = 0;

    static void DescribeFields(engine::FieldTable<HiddenHealPotionConfig>& fields) {
        fields.Inherit<HiddenObjectConfig>();
        fields.Add("hpToRestore", &HiddenHealPotionConfig::hpToRestore);
    }
};

class HiddenExplosionConfig final : public HiddenObjectConfig {
public:
    // Distance from the object to an enemy's transform position; the limit itself is included.
    int range = 0;
    // Dealt in full to each enemy in range, with no fall-off.
    int damage = 0;

    static void DescribeFields(engine::FieldTable<HiddenExplosionConfig>& fields) {
        fields.Inherit<HiddenObjectConfig>();
        fields.Add("range", &HiddenExplosionConfig::range);
        fields.Add("damage", &HiddenExplosionConfig::damage);
    }
};

} // namespace Ostrel
