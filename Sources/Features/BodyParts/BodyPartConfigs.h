// The assets that define the anchor kinds, and the registry that lists them.
#pragma once

#include "Engine/Assets/Fields.h"
#include "Sources/Features/BodyParts/BodyPart.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Random;
}

namespace Ostrel {

class BodyPartConfig final : public engine::Asset {
public:
    BodyPart bodyPart = BodyPart::Undefined;
    std::int32_t enumIntegerValue = 0;

    void OnEnumableConfigUpdate() { bodyPart = static_cast<BodyPart>(enumIntegerValue); }
    std::int32_t GetEnumIntegerValue() const { return enumIntegerValue; }
    // The asset's name without "BodyPartConfig" and then without "Config".
    std::string GetEnumName() const { return EnumNameOf(name()); }
    static std::string EnumNameOf(std::string assetName);
    // A new value drawn from [-2^31, 2^31 - 1).
    void RandomizeEnumIntegerValue(engine::Random& random);

    static void DescribeFields(engine::FieldTable<BodyPartConfig>& fields) {
        fields.Add("bodyPart", &BodyPartConfig::bodyPart);
        fields.Add("enumIntegerValue", &BodyPartConfig::enumIntegerValue);
    }
};

class BodyPartRegistryConfig final : public engine::Asset {
public:
    std::vector<std::shared_ptr<BodyPartConfig>> availableBodyParts;

    const std::vector<std::shared_ptr<BodyPartConfig>>& GetAvailableConfigs() const {
        return availableBodyParts;
    }
    // The first config of the kind, or null; the answer is remembered.
    const BodyPartConfig* operator[](BodyPart bodyPart) const;

    static void DescribeFields(engine::FieldTable<BodyPartRegistryConfig>& fields) {
        fields.Add("availableBodyParts", &BodyPartRegistryConfig::availableBodyParts);
    }

private:
    mutable std::unordered_map<BodyPart, const BodyPartConfig*> _cache;
};

} // namespace Ostrel
