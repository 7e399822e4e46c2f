#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Resources/Services/IResourcesService.h"

#include <cstdint>
#include <limits>

namespace Ostrel {

namespace {

int Saturate(std::int64_t sum) {
    if (sum > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

} // namespace

int SaturatingAdd(int a, int b) {
    return Saturate(static_cast<std::int64_t>(a) + b);
}

// Every caller holds its own copy of the pointer, so the map outlives the
// component that the replace swaps out.
void ResourcesStore::Publish(const std::shared_ptr<ResourcesMap>& map) {
    Replace(map);
}

void ResourcesStore::Clear() {
    std::shared_ptr<ResourcesMap> map = Map();
    if (!map)
        return;
    for (auto& [type, amount] : *map)
        amount = 0;
    Publish(map);
}

int ResourcesStore::GetAmount(ResourceType type) {
    std::shared_ptr<ResourcesMap> map = Map();
    if (!map)
        return 0;
    // A first read leaves an entry of 0 behind without an event; the next save writes it.
    return (*map)[type];
}

void ResourcesStore::AddWide(ResourceType type, std::int64_t amount) {
    std::shared_ptr<ResourcesMap> map = Map();
    if (!map)
        return;
    int& stored = (*map)[type];
    stored = Saturate(stored + amount);
    Publish(map);
}

void ResourcesStore::Add(ResourceType type, int amount) {
    AddWide(type, amount);
}

// Widened first: negating the lowest int would overflow.
void ResourcesStore::Subtract(ResourceType type, int amount) {
    AddWide(type, -static_cast<std::int64_t>(amount));
}

bool ResourcesStore::TryPurchase(ResourceType type, int amount) {
    if (GetAmount(type) < amount)
        return false;
    Subtract(type, amount);
    return true;
}

void ResourcesStore::Set(ResourceType type, int amount) {
    std::shared_ptr<ResourcesMap> map = Map();
    if (!map)
        return;
    (*map)[type] = amount;
    Publish(map);
}

} // namespace Ostrel
