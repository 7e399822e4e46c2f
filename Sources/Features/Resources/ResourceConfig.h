// The assets that define the currencies and the registry that lists them.
#pragma once

#include "Engine/Assets/Fields.h"
#include "Sources/Features/Resources/ResourceTypes.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Ostrel {

// One currency. Its code name is the name of the ResourceType value whose
// number is enumIntegerValue: the storage keys are made of the name, the
// assets and scenes store the number, so the two must agree.
class ResourceConfig : public engine::Asset {
public:
    std::string codeName;
    ResourceType resourceType = ResourceType::Undefined;
    std::int32_t enumIntegerValue = 0;
    std::string icon;
    std::string format = "{0}";

    void OnEnumableConfigUpdate() { resourceType = static_cast<ResourceType>(enumIntegerValue); }
    std::int32_t GetEnumIntegerValue() const { return enumIntegerValue; }
    const std::string& GetEnumName() const { return codeName; }

    std::string Validate() const override;

    static void DescribeFields(engine::FieldTable<ResourceConfig>& fields) {
        fields.Add("codeName", &ResourceConfig::codeName);
        fields.Add("resourceType", &ResourceConfig::resourceType);
        fields.Add("enumIntegerValue", &ResourceConfig::enumIntegerValue);
        fields.Add("icon", &ResourceConfig::icon);
        fields.Add("format", &ResourceConfig::format);
    }
};

class ResourcesRegistryConfig : public engine::Asset {
public:
    std::vector<std::shared_ptr<ResourceConfig>> availableResources;

    const std::vector<std::shared_ptr<ResourceConfig>>& GetAvailableConfigs() const {
        return availableResources;
    }

    // The first asset of the type, or null; misses are remembered too, so the
    // list is searched once per type for the asset's life.
    const ResourceConfig* operator[](ResourceType type) const;
    // How many searches of the list have run (each type is searched once).
    int searchCount() const { return _searchCount; }

    static void DescribeFields(engine::FieldTable<ResourcesRegistryConfig>& fields) {
        fields.Add("availableResources", &ResourcesRegistryConfig::availableResources);
    }

private:
    mutable std::unordered_map<ResourceType, const ResourceConfig*> _cache;
    mutable int _searchCount = 0;
};

} // namespace Ostrel
