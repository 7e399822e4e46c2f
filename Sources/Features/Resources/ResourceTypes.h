// Currencies. Scenes and assets store the ResourceType integers.
#pragma once

#include "Engine/Assets/Fields.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string_view>
#include <utility>

namespace Ostrel {

enum class ResourceType : std::int32_t {
    Undefined = 0,
    Experience = -1627050575,
    HardCurrency = -467904171,
    SoftCurrency = -1805717780,
};

inline constexpr std::pair<std::string_view, ResourceType> kResourceTypes[] = {
    {"Undefined", ResourceType::Undefined},
    {"Experience", ResourceType::Experience},
    {"HardCurrency", ResourceType::HardCurrency},
    {"SoftCurrency", ResourceType::SoftCurrency}};
constexpr const auto& EnumEntries(ResourceType) {
    return kResourceTypes;
}

// An amount of one currency; copied by value.
struct Resource {
    ResourceType type{};
    int amount{};

    Resource() = default;
    Resource(ResourceType resourceType, int resourceAmount)
        : type(resourceType)
        , amount(resourceAmount) {}

    bool operator==(const Resource&) const = default;

    static void DescribeFields(engine::FieldTable<Resource>& fields) {
        fields.Add("type", &Resource::type);
        fields.Add("amount", &Resource::amount);
    }
};

// Flies currency particles from a screen point to the counter of their currency.
class ResourceParticleSpawner {
public:
    virtual ~ResourceParticleSpawner() = default;
    // count particles from `start` (screen pixels), scattered by `spread` pixels.
    virtual void Spawn(ResourceType type, int count, glm::vec2 start, float spread) = 0;
};

} // namespace Ostrel
