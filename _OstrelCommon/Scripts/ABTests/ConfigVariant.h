#pragma once

#include "Engine/Assets/Fields.h"

#include <vector>

namespace Ostrel {

// A cohort other than "Default": its asset name is the cohort's name, and
// each override replaces the default entry of exactly its type.
class ConfigVariant : public engine::Asset {
public:
    std::vector<engine::AssetRef<engine::Asset>> overrides;

    static void DescribeFields(engine::FieldTable<ConfigVariant>& fields) {
        fields.Add("overrides", &ConfigVariant::overrides);
    }
};

} // namespace Ostrel
