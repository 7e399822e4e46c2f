/*
 * Connects the shared store logic to the two meta components that hold the maps and adds purchases
 * of a whole price list to the account's store. The base class takes a map from Map, edits it in
 * place and hands it back through Replace, which sets off the component's event.
 */
#include "Sources/Features/Resources/Services/PersistentResourcesService.h"

#include "Sources/Core/Ecs/Contexts.h"

namespace Ostrel {

bool PersistentResourcesService::HasAmount(const std::vector<Resource>* resources) {
    if (resources == nullptr)
        return true;
    for (const Resource& resource : *resources)
        if (GetAmount(resource.type) < resource.amount)
            return false;
    return true;
}

bool PersistentResourcesService::TryPurchase(const std::vector<Resource>* resources) {
    if (resources == nullptr)
        return true;
    // Checked before the first subtraction, so a list that fails leaves the stored amounts as they
    // were.
    if (!HasAmount(resources))
        return false;
    for (const Resource& resource : *resources)
        Subtract(resource.type, resource.amount);
    return true;
}

std::shared_ptr<ResourcesMap> PersistentResourcesService::Map() {
    MetaContext& meta = _contexts.meta();
    return meta.hasPersistentResources() ? meta.persistentResources().value : nullptr;
}

void PersistentResourcesService::Replace(const std::shared_ptr<ResourcesMap>& map) {
    _contexts.meta().ReplacePersistentResources(map);
}

std::shared_ptr<ResourcesMap> RoundResourcesService::Map() {
    MetaContext& meta = _contexts.meta();
    return meta.hasRoundResources() ? meta.roundResources().value : nullptr;
}

void RoundResourcesService::Replace(const std::shared_ptr<ResourcesMap>& map) {
    _contexts.meta().ReplaceRoundResources(map);
}

} // namespace Ostrel
