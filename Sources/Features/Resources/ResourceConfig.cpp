/*
 * Checks that a currency asset's name and number agree, and finds a currency's asset by type
 * through a cache filled on first use.
 */
#include "Sources/Features/Resources/ResourceConfig.h"

#include "Engine/Core/EnumNames.h"

namespace Ostrel {

std::string ResourceConfig::Validate() const {
    const ResourceType* named = engine::EnumFromNumber<ResourceType>(enumIntegerValue);
    const std::string number = std::to_string(enumIntegerValue);
    if (named == nullptr)
        return "enumIntegerValue " + number + " is no currency's number";
    const ResourceType* byName = engine::EnumFromName<ResourceType>(codeName);
    // The number -467904171 with the name "SoftCurrency" fails here: both are known, but to
    // different currencies.
    if (byName == nullptr || *byName != *named)
        return "codeName \"" + codeName + "\" does not name the currency of enumIntegerValue " + number;
    return {};
}

const ResourceConfig* ResourcesRegistryConfig::operator[](ResourceType type) const {
    if (auto cached = _cache.find(type); cached != _cache.end())
        return cached->second;
    ++_searchCount;
    const ResourceConfig* found = nullptr;
    for (const auto& config : availableResources)
        if (config && config->resourceType == type) {
            found = config.get();
            break;
        }
    // The pointer is borrowed from availableResources, and later changes to that list do not alter
    // a remembered answer.
    _cache.emplace(type, found);
    return found;
}

} // namespace Ostrel
