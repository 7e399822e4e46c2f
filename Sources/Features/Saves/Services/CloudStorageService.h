#pragma once

#include "Sources/Features/Saves/Services/CloudSave.h"
#include "Sources/Features/Saves/Services/ICloudSaveProvider.h"
#include "Sources/Features/Saves/Services/MultiSaveServiceBase.h"
#include "Sources/Features/Saves/Utils/SaveStamp.h"

#include <map>
#include <memory>
#include <string>

namespace engine {
class Log;
}

namespace Ostrel {

class IStorageProvider;
class IStorageUserProvider;

// Every save kept twice, through a cloud provider and a local one, paired by
// name and brought into agreement by change tags when fetched. Local play
// never waits for the cloud and never loses to it:
// - a cloud that cannot be fetched is logged and the game goes on with the
//   local copies, copying nothing; until a fetch reaches the cloud, `Save`
//   writes the local copies only and counts their changes in
//   `LocalDirtyCount`;
// - a cloud write that fails is logged and leaves the pair unsynced (its
//   last-synced tag kept, its changes counted), so the next fetch copies the
//   local copy up, never the cloud copy down over it;
// - a conflicted pair is logged and only its local copy is written until it
//   is settled;
// - a local write that fails fails `Save`, and the pair keeps its changes.
// Writing is refused with SavesNotFetchedException until the local saves
// have been fetched.
class CloudStorageService final : public MultiSaveServiceBase, public ICloudSaveProvider {
public:
    static constexpr std::string_view kLogSource = "CloudStorageService";

    CloudStorageService(std::shared_ptr<IStorageProvider> cloudProvider,
                        std::shared_ptr<IStorageProvider> localProvider,
                        std::shared_ptr<IStorageUserProvider> userProvider,
                        std::shared_ptr<ICloudSaveConflictResolver> resolver, SaveStamp stamp,
                        engine::Log& log);

    std::vector<std::shared_ptr<ISave>> GetSaves() override;
    std::shared_ptr<ISave> GetLatestSave() override { return GetLatestCloudSave(); }
    std::shared_ptr<CloudSave> GetCurrentCloudSave() override {
        return std::static_pointer_cast<CloudSave>(GetCurrentSave());
    }
    std::vector<std::shared_ptr<CloudSave>> GetCloudSaves() override;
    // The latest pair that has a local copy, else the latest pair.
    std::shared_ptr<CloudSave> GetLatestCloudSave() override;

    // Throws SavesFetchFailedException ("Local saves fetch failed.") when the
    // local saves cannot be fetched; a cloud failure is only logged.
    void FetchSaves() override;
    // Throws AggregateSaveException ("Couldn't save one or more saves.") when
    // a local copy could not be written.
    void Save() override;
    void Load(std::string_view saveName) override;
    std::shared_ptr<ISave> CreateNew(std::string_view saveName) override;
    void Remove(std::string_view saveName) override;

    // Neither throws when the cloud write fails: the pair stays unsynced.
    void CopyLocalToCloud(CloudSave& save) override;
    void CopyCloudToLocal(CloudSave& save) override;

    // Whether the last fetch reached the cloud.
    bool IsCloudReachable() const { return _cloudReachable; }

private:
    std::string User();
    void RequireFetched(const char* operation);
    std::shared_ptr<CloudSave>& PairFor(const std::shared_ptr<ISave>& record);
    void Resolve();
    void Sync(CloudSave& pair);
    void MarkLocalSynced(CloudSave& pair);
    // Writes the cloud copy; false (logged) when it fails.
    bool TryWriteCloud(CloudSave& pair, const char* what);
    void CountUnsynced(CloudSave& pair, int changes);

    std::shared_ptr<IStorageProvider> _cloudProvider;
    std::shared_ptr<IStorageProvider> _localProvider;
    std::shared_ptr<IStorageUserProvider> _userProvider;
    std::shared_ptr<ICloudSaveConflictResolver> _resolver;
    SaveStamp _stamp;
    engine::Log& _log;
    std::map<std::string, std::shared_ptr<CloudSave>, std::less<>> _pairs;
    bool _localFetched = false;
    bool _cloudReachable = false;
};

} // namespace Ostrel
