// The account's currencies, kept across runs and written to storage.
#pragma once

#include "Sources/Features/Resources/Services/IResourcesService.h"

#include <vector>

namespace Ostrel {

class PersistentResourcesService final : public ResourcesStore {
public:
    explicit PersistentResourcesService(Contexts& contexts)
        : ResourcesStore(contexts) {}

    using ResourcesStore::HasAmount;
    using ResourcesStore::TryPurchase;
    // True for no entries; else each entry on its own against the stored amount.
    bool HasAmount(const std::vector<Resource>* resources);
    // True without change for no entries; all or nothing, one replace per entry.
    bool TryPurchase(const std::vector<Resource>* resources);

protected:
    std::shared_ptr<ResourcesMap> Map() override;
    void Replace(const std::shared_ptr<ResourcesMap>& map) override;
};

// The currencies of one run, zeroed when its game-over screen is left.
class RoundResourcesService final : public ResourcesStore {
public:
    explicit RoundResourcesService(Contexts& contexts)
        : ResourcesStore(contexts) {}

protected:
    std::shared_ptr<ResourcesMap> Map() override;
    void Replace(const std::shared_ptr<ResourcesMap>& map) override;
};

} // namespace Ostrel
