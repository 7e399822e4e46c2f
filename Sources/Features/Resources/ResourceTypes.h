// Currencies. Scenes and assets store the ResourceType integers.
#pragma once

#include <cstdint>

namespace Ostrel {

enum class ResourceType : std::int32_t {
    Undefined = 0,
    Experience = -1627050575,
    HardCurrency = -467904171,
    SoftCurrency = -1805717780,
};

// An amount of one currency; copied by value.
struct Resource {
    ResourceType type{};
    int amount{};

    bool operator==(const Resource&) const = default;
};

// The scene script that plays currency particles; held by reference.
class ResourceParticleSpawner {
public:
    virtual ~ResourceParticleSpawner() = default;
};

} // namespace Ostrel
