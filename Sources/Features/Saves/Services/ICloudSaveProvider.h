#pragma once

#include <memory>
#include <vector>

namespace Ostrel {

class CloudSave;

// The pairs of a cloud-paired storage service. (The reads carry "Cloud" in
// their names: the storage service's own reads of the same name give the
// plain save type.)
class ICloudSaveProvider {
public:
    virtual ~ICloudSaveProvider() = default;

    virtual std::shared_ptr<CloudSave> GetCurrentCloudSave() = 0;
    virtual std::vector<std::shared_ptr<CloudSave>> GetCloudSaves() = 0;
    virtual std::shared_ptr<CloudSave> GetLatestCloudSave() = 0;
    virtual void CopyLocalToCloud(CloudSave& save) = 0;
    virtual void CopyCloudToLocal(CloudSave& save) = 0;
};

// Decides whether a pair changed on both sides may be settled on its own.
class ICloudSaveConflictResolver {
public:
    virtual ~ICloudSaveConflictResolver() = default;
    virtual bool TryAutoResolveConflict(CloudSave& save) = 0;
};

// Settles only pairs that are not marked conflicted; the service marks a pair
// before asking, so this never settles a conflict.
class CloudSaveConflictResolver final : public ICloudSaveConflictResolver {
public:
    bool TryAutoResolveConflict(CloudSave& save) override;
};

} // namespace Ostrel
