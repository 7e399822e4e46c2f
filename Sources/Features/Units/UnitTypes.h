// Crew units and the captain: species, specializations and configuration assets.
#pragma once

#include "Engine/Assets/Fields.h"
#include "Sources/Features/Resources/ResourceTypes.h"
#include "Sources/Features/UnlockableFeatures/UnlockableFeatureTypes.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ostrel {

// The values are written out, so reordering the names does not change the number behind a species.
enum class SpeciesType : int {
    None = 0,
    Axolotl = 1,
    Frog = 2,
    Mouse = 3,
    Duck = 4,
};

// Pairs each species with its name as text. A new species needs a row here too, or EnumEntries
// will not list it.
inline constexpr std::pair<std::string_view, SpeciesType> kSpeciesTypes[] = {
    {"None", SpeciesType::None},
    {"Axolotl", SpeciesType::Axolotl},
    {"Frog", SpeciesType::Frog},
    {"Mouse", SpeciesType::Mouse},
    {"Duck", SpeciesType::Duck}};
// The unnamed parameter carries no data: its type alone selects this overload, so code that knows
// just the enum type can reach the table.
constexpr const auto& EnumEntries(SpeciesType) {
    return kSpeciesTypes;
}

// The behaviour of a crew unit or an enemy is chosen by the class of this asset.
class SpecializationConfig : public engine::Asset {
public:
    static void DescribeFields(engine::FieldTable<SpecializationConfig>& /*fields*/) {}
};

// A plain unit: weight 1 in the random-unit price.
class EmptySpecializationConfig final : public SpecializationConfig {
public:
    static void DescribeFields(engine::FieldTable<EmptySpecializationConfig>& /*fields*/) {}
};

// Like the other specializations, it adds its own numbers to the shared base. Code holding a
// SpecializationConfig pointer has to find out the concrete class before it can read them.
class BardConfig final : public SpecializationConfig {
public:
    float attackSpeedBonus = 0.0f;
    // A member becomes a named field by being added here, so a new member needs its own line. The
    // string is the name used in the data, and renaming it breaks existing assets even if the
    // member keeps its name.
    static void DescribeFields(engine::FieldTable<BardConfig>& fields) {
        fields.Add("attackSpeedBonus", &BardConfig::attackSpeedBonus);
    }
};

class BomberConfig final : public SpecializationConfig {
public:
    float areaRadius = 0.0f;
    // Holds a template id as text, not a reference to a loaded object, so it has to be looked up
    // before use.
    std::string hitParticle;
    static void DescribeFields(engine::FieldTable<BomberConfig>& fields) {
        fields.Add("areaRadius", &BomberConfig::areaRadius);
        fields.Add("hitParticle", &BomberConfig::hitParticle, "template id of the area's effect");
    }
};

class ChiefmateConfig final : public SpecializationConfig {
public:
    float ultimateSpeedBonus = 0.0f;
    static void DescribeFields(engine::FieldTable<ChiefmateConfig>& fields) {
        fields.Add("ultimateSpeedBonus", &ChiefmateConfig::ultimateSpeedBonus);
    }
};

class CookConfig final : public SpecializationConfig {
public:
    // An int, like unit attack power and captain health, while the delay beside it may be
    // fractional.
    int healAmount = 0;
    float delayBetweenHeals = 0.0f;
    static void DescribeFields(engine::FieldTable<CookConfig>& fields) {
        fields.Add("healAmount", &CookConfig::healAmount);
        fields.Add("delayBetweenHeals", &CookConfig::delayBetweenHeals);
    }
};

class SharpshooterConfig final : public SpecializationConfig {
public:
    // The default of 0 describes an empty series, so an asset of this class is expected to give
    // its own count.
    int seriesBulletCount = 0;
    float delayBetweenBullets = 0.0f;
    static void DescribeFields(engine::FieldTable<SharpshooterConfig>& fields) {
        fields.Add("seriesBulletCount", &SharpshooterConfig::seriesBulletCount);
        fields.Add("delayBetweenBullets", &SharpshooterConfig::delayBetweenBullets);
    }
};

// One bought upgrade of a unit type.
struct UnitUpgradeLevel {
    Resource price;
    int generalPower = 0;
    // Replaces the unit's base attack power and is not added to it: with a base of 10 and a row of
    // 15, the unit gets 15. attackSpeed works the same way.
    int attackPower = 0;
    float attackSpeed = 0.0f;
    // May be null, which means this level brings no new specialization. UpgradeUnitSystem then
    // takes the one from the nearest lower level, or the unit's own if no lower level has one.
    std::shared_ptr<SpecializationConfig> specialization;

    static void DescribeFields(engine::FieldTable<UnitUpgradeLevel>& fields) {
        fields.Add("price", &UnitUpgradeLevel::price);
        fields.Add("generalPower", &UnitUpgradeLevel::generalPower);
        fields.Add("attackPower", &UnitUpgradeLevel::attackPower);
        fields.Add("attackSpeed", &UnitUpgradeLevel::attackSpeed);
        fields.Add("specialization", &UnitUpgradeLevel::specialization);
    }
};

class UnitUpgradesConfig final : public engine::Asset {
public:
    int enableAfterBasicUpgradeTier = 0;
    int startingGeneralPower = 0;
    // Ordered from the first upgrade up, because the stored level of a unit type is an index into
    // this list. Level 0 is the first row, and inserting a row shifts the meaning of levels
    // already reached.
    std::vector<UnitUpgradeLevel> levels;

    static void DescribeFields(engine::FieldTable<UnitUpgradesConfig>& fields) {
        fields.Add("enableAfterBasicUpgradeTier", &UnitUpgradesConfig::enableAfterBasicUpgradeTier);
        fields.Add("startingGeneralPower", &UnitUpgradesConfig::startingGeneralPower);
        fields.Add("levels", &UnitUpgradesConfig::levels);
    }
};

// One unit type.
class UnitConfig final : public engine::Asset {
public:
    // The key under which the upgrade level of this type is stored, so it must be unique: two
    // types with the same ID would share one level.
    int ID = 0; // NOLINT(readability-identifier-naming): named by the game's design
    // The data calls this field "template", which is a reserved word in C++ and cannot be a member
    // name.
    std::string templateId;
    bool defaultAttackLogic = true;
    // Base value, in force until an upgrade row applies; the same holds for attackSpeed and
    // specialization.
    int attackPower = 0;
    float attackSpeed = 0.0f;
    std::string projectileTemplate;
    // The default of 0 fails Validate, so every unit asset has to set a speed above 0.
    float projectileSpeed = 0.0f;
    float projectileJump = 0.0f;
    std::string name;
    std::string icon;
    std::string description;
    std::shared_ptr<SpecializationConfig> specialization;
    // May be null for a type that cannot be upgraded. UpgradeUnitSystem counts that as zero rows
    // and keeps the base values.
    std::shared_ptr<UnitUpgradesConfig> upgrades;
    UnlockableFeatureType unlockableFeatureType{};
    // The number of entries also decides how many icon images the upgrade panel shows.
    std::vector<std::string> behaviorIcons;

    // A unit shoots, so its projectiles must move.
    std::string Validate() const override;

    static void DescribeFields(engine::FieldTable<UnitConfig>& fields) {
        fields.Add("ID", &UnitConfig::ID);
        fields.Add("template", &UnitConfig::templateId, "template id of the unit's scene object");
        fields.Add("defaultAttackLogic", &UnitConfig::defaultAttackLogic);
        fields.Add("attackPower", &UnitConfig::attackPower);
        fields.Add("attackSpeed", &UnitConfig::attackSpeed);
        fields.Add("projectileTemplate", &UnitConfig::projectileTemplate);
        fields.Add("projectileSpeed", &UnitConfig::projectileSpeed);
        fields.Add("projectileJump", &UnitConfig::projectileJump);
        fields.Add("name", &UnitConfig::name);
        fields.Add("icon", &UnitConfig::icon);
        fields.Add("description", &UnitConfig::description);
        fields.Add("specialization", &UnitConfig::specialization);
        fields.Add("upgrades", &UnitConfig::upgrades);
        fields.Add("unlockableFeatureType", &UnitConfig::unlockableFeatureType);
        fields.Add("behaviorIcons", &UnitConfig::behaviorIcons);
    }
};

// One candidate for the random draw. With isUnlockable false the entry is ungated, and
// UnitsConfig::Validate requires at least one such entry with a unit.
struct RandomUnit {
    std::shared_ptr<UnitConfig> unit;
    bool isUnlockable = false;
    UnlockableFeatureType unlockWithFeature{};

    static void DescribeFields(engine::FieldTable<RandomUnit>& fields) {
        fields.Add("unit", &RandomUnit::unit);
        fields.Add("isUnlockable", &RandomUnit::isUnlockable);
        fields.Add("unlockWithFeature", &RandomUnit::unlockWithFeature);
    }
};

// One step of a merge family. It may offer several units, but Validate rejects a step with none.
struct EvolutionLevel {
    std::vector<std::shared_ptr<UnitConfig>> evolutionAlternatives;

    static void DescribeFields(engine::FieldTable<EvolutionLevel>& fields) {
        fields.Add("evolutionAlternatives", &EvolutionLevel::evolutionAlternatives);
    }
};

// One merge family, with its steps held in list order.
struct MergingList {
    std::vector<EvolutionLevel> evolutionTree;

    static void DescribeFields(engine::FieldTable<MergingList>& fields) {
        fields.Add("evolutionTree", &MergingList::evolutionTree);
    }
};

class UnitsConfig final : public engine::Asset {
public:
    glm::vec3 projectileStartOffset{0.0f};
    glm::vec3 projectileEndOffset{0.0f};
    // Each entry needs a unit that also stands in a merge family, or Validate reports it by its
    // index.
    std::vector<RandomUnit> randomUnitTemplates;
    // Must hold at least one price; an empty list is the first thing Validate rejects.
    std::vector<int> randomUnitPrices;
    // Used in two ways: Validate looks for the same asset object in the families, while the
    // upgrade panel looks for an equal ID.
    std::vector<MergingList> merging;
    bool tapToFocus = false;

    // An ungated random entry, prices, every random unit in a merge family, no empty family level.
    std::string Validate() const override;

    static void DescribeFields(engine::FieldTable<UnitsConfig>& fields) {
        fields.Add("projectileStartOffset", &UnitsConfig::projectileStartOffset);
        fields.Add("projectileEndOffset", &UnitsConfig::projectileEndOffset);
        fields.Add("randomUnitTemplates", &UnitsConfig::randomUnitTemplates);
        fields.Add("randomUnitPrices", &UnitsConfig::randomUnitPrices);
        fields.Add("merging", &UnitsConfig::merging);
        fields.Add("tapToFocus", &UnitsConfig::tapToFocus);
    }
};

// Numbers for the captain, apart from the crew's own configuration. They have no Validate override
// here, so a field left out of the data is not caught by this class.
class CaptainConfig final : public engine::Asset {
public:
    // Base health before upgrades: InitCaptainSystem adds the health bonus and uses the sum as
    // both the current and the maximum value.
    int captainHealth = 0;
    int ultimateDamage = 0;
    float ultimateRefreshTime = 0.0f;
    float tutorialRefreshTime = 0.0f;
    float ultimateHorizontalRange = 0.0f;
    int rerollPrice = 0;

    static void DescribeFields(engine::FieldTable<CaptainConfig>& fields) {
        fields.Add("captainHealth", &CaptainConfig::captainHealth);
        fields.Add("ultimateDamage", &CaptainConfig::ultimateDamage);
        fields.Add("ultimateRefreshTime", &CaptainConfig::ultimateRefreshTime);
        fields.Add("tutorialRefreshTime", &CaptainConfig::tutorialRefreshTime);
        fields.Add("ultimateHorizontalRange", &CaptainConfig::ultimateHorizontalRange);
        fields.Add("rerollPrice", &CaptainConfig::rerollPrice);
    }
};

// Physics layer masks for rays and overlaps, given by layer names in the data.
class LayersConfig final : public engine::Asset {
public:
    // Each mask is a list of names, so one mask can cover several layers.
    std::vector<std::string> unitsLayer;
    std::vector<std::string> enemiesLayer;
    std::vector<std::string> hiddenObjectsLayer;

    static void DescribeFields(engine::FieldTable<LayersConfig>& fields) {
        fields.Add("unitsLayer", &LayersConfig::unitsLayer);
        fields.Add("enemiesLayer", &LayersConfig::enemiesLayer);
        fields.Add("hiddenObjectsLayer", &LayersConfig::hiddenObjectsLayer);
    }
};

} // namespace Ostrel
