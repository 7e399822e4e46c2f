// The operations both currency stores share.
#pragma once

#include "Sources/Features/Resources/ResourceTypes.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

class Contexts;

namespace Ostrel {

using ResourcesMap = std::unordered_map<ResourceType, int>;

class IResourcesService {
public:
    virtual ~IResourcesService() = default;

    virtual void Clear() = 0;
    virtual int GetAmount(ResourceType type) = 0;
    virtual bool HasAmount(Resource resource) = 0;
    virtual bool HasAmount(ResourceType type, int amount) = 0;
    virtual void Add(Resource resource) = 0;
    virtual void Add(ResourceType type, int amount) = 0;
    virtual void Subtract(Resource resource) = 0;
    virtual void Subtract(ResourceType type, int amount) = 0;
    virtual bool TryPurchase(Resource resource) = 0;
    virtual bool TryPurchase(ResourceType type, int amount) = 0;
};

// a + b held within the 32-bit range: a store never wraps round, and negative
// amounts stay possible.
int SaturatingAdd(int a, int b);

// One store over one unique meta component holding a shared map. Changes edit
// the map in place and then replace the component with the same map, so the
// replace raises the component's event.
class ResourcesStore : public IResourcesService {
public:
    void Clear() override;
    int GetAmount(ResourceType type) override;
    bool HasAmount(Resource resource) override { return HasAmount(resource.type, resource.amount); }
    bool HasAmount(ResourceType type, int amount) override { return GetAmount(type) >= amount; }
    void Add(Resource resource) override { Add(resource.type, resource.amount); }
    void Add(ResourceType type, int amount) override;
    void Subtract(Resource resource) override { Subtract(resource.type, resource.amount); }
    void Subtract(ResourceType type, int amount) override;
    bool TryPurchase(Resource resource) override { return TryPurchase(resource.type, resource.amount); }
    bool TryPurchase(ResourceType type, int amount) override;
    void Set(ResourceType type, int amount);

protected:
    explicit ResourcesStore(Contexts& contexts)
        : _contexts(contexts) {}

    // The component's map, or null while the component does not exist.
    virtual std::shared_ptr<ResourcesMap> Map() = 0;
    virtual void Replace(const std::shared_ptr<ResourcesMap>& map) = 0;

    Contexts& _contexts;

private:
    void AddWide(ResourceType type, std::int64_t amount);
    void Publish(const std::shared_ptr<ResourcesMap>& map);
};

} // namespace Ostrel
