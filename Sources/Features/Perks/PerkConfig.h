// Perk types and the assets that give a perk its bonus.
#pragma once

#include "Engine/Assets/Fields.h"
#include "Sources/Features/Units/UnitTypes.h"

#include <string>
#include <string_view>
#include <utility>

namespace Ostrel {

// The numbers are written out, so inserting a type does not shift the others. A new type also
// needs its entry in kPerkTypes.
enum class PerkType : int {
    None = 0,
    Heal = 1,
    PassiveGoldIncrease = 2,
    EnemyGoldBonus = 3,
    UnitSpeedBoost = 4,
    UnitDamageBoost = 5,
    UltimateDamageBoost = 6,
    UltimateRefreshBoost = 7,
};

inline constexpr std::pair<std::string_view, PerkType> kPerkTypes[] = {
    {"None", PerkType::None},
    {"Heal", PerkType::Heal},
    {"PassiveGoldIncrease", PerkType::PassiveGoldIncrease},
    {"EnemyGoldBonus", PerkType::EnemyGoldBonus},
    {"UnitSpeedBoost", PerkType::UnitSpeedBoost},
    {"UnitDamageBoost", PerkType::UnitDamageBoost},
    {"UltimateDamageBoost", PerkType::UltimateDamageBoost},
    {"UltimateRefreshBoost", PerkType::UltimateRefreshBoost}};
// The argument only selects the overload by its type and its value is ignored. Returning a
// reference keeps the array's size, so a caller can loop over the entries directly.
constexpr const auto& EnumEntries(PerkType) {
    return kPerkTypes;
}

class PerkConfig : public engine::Asset {
public:
    PerkType perkType = PerkType::None;
    std::string perkEffect;
    std::string description;
    // PerksService adds this up over the held perks: two perks of 0.25 give 0.5. In the species
    // query a sum below 1 is raised to 1.
    float bonus = 0.0f;

    static void DescribeFields(engine::FieldTable<PerkConfig>& fields) {
        fields.Add("perkType", &PerkConfig::perkType);
        fields.Add("perkEffect", &PerkConfig::perkEffect);
        fields.Add("description", &PerkConfig::description);
        fields.Add("bonus", &PerkConfig::bonus);
    }
};

// A perk that counts for one species only.
class UnitPerkConfig final : public PerkConfig {
public:
    // Left at None, the perk matches only a species query for None.
    SpeciesType species = SpeciesType::None;

    static void DescribeFields(engine::FieldTable<UnitPerkConfig>& fields) {
        // Brings in the base fields; without it the table would know the species alone.
        fields.Inherit<PerkConfig>();
        fields.Add("species", &UnitPerkConfig::species);
    }
};

} // namespace Ostrel
