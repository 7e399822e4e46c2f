/*
 * Defines the gated features, their names and the config asset that gives each one its unlock
 * level and display texts. The field descriptions tie string keys to members, and a lookup by type
 * serves the code that needs a row.
 */
#pragma once

#include "Engine/Assets/Fields.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ostrel {

// Features gated by progress; Empty gates nothing.
enum class UnlockableFeatureType : std::int32_t {
    Empty = 0,
    Merge = 1,
    UltimateAttack = 2,
    Duck = 3,
};

// Pairs each enumerator with its text name; a new enumerator needs an entry here to be found by
// name.
inline constexpr std::pair<std::string_view, UnlockableFeatureType> kUnlockableFeatureTypes[] = {
    {"Empty", UnlockableFeatureType::Empty},
    {"Merge", UnlockableFeatureType::Merge},
    {"UltimateAttack", UnlockableFeatureType::UltimateAttack},
    {"Duck", UnlockableFeatureType::Duck}};
// The argument's value is unused; its type alone selects this overload.
constexpr const auto& EnumEntries(UnlockableFeatureType) {
    return kUnlockableFeatureTypes;
}

// One row: the feature is available from the 1-based level number `level` on.
struct UnlockableFeature {
    UnlockableFeatureType type = UnlockableFeatureType::Empty;
    int level = 0;
    std::string icon;
    std::string itemName;
    std::string description;

    // The keys are separate strings, so renaming a member does not rename its key.
    static void DescribeFields(engine::FieldTable<UnlockableFeature>& fields) {
        fields.Add("type", &UnlockableFeature::type);
        fields.Add("level", &UnlockableFeature::level);
        fields.Add("icon", &UnlockableFeature::icon);
        fields.Add("itemName", &UnlockableFeature::itemName);
        fields.Add("description", &UnlockableFeature::description);
    }
};

class UnlockableFeaturesConfig : public engine::Asset {
public:
    std::vector<UnlockableFeature> features;

    // The first row of the type, or null.
    const UnlockableFeature* GetItem(UnlockableFeatureType type) const {
        // A linear search in list order: if two rows share a type, the later one is never
        // returned. The pointer refers into the vector, so it must not be kept across changes to
        // the list.
        for (const auto& feature : features)
            if (feature.type == type)
                return &feature;
        return nullptr;
    }

    static void DescribeFields(engine::FieldTable<UnlockableFeaturesConfig>& fields) {
        fields.Add("features", &UnlockableFeaturesConfig::features);
    }
};

} // namespace Ostrel
