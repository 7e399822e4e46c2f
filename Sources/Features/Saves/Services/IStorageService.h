#pragma once

#include "Sources/Features/Saves/Data/ISave.h"
#include "_OstrelCommon/Scripts/Events/Delegate.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Ostrel {

// A store of named saves; its key-value operations act on the current save.
// Every operation does its work inside the call and reports a failure by
// throwing from it.
class IStorageService : public virtual ISaveDataController {
public:
    // Called with the new current save, or with none.
    using CurrentSaveChangedCallback = Common::Delegate<void(std::shared_ptr<ISave>)>;

    virtual void AddCurrentSaveChanged(CurrentSaveChangedCallback callback) = 0;
    virtual void RemoveCurrentSaveChanged(CurrentSaveChangedCallback callback) = 0;

    // The current save, or none.
    virtual std::shared_ptr<ISave> GetCurrentSave() = 0;
    virtual std::vector<std::shared_ptr<ISave>> GetSaves() = 0;
    // The save modified last, or none.
    virtual std::shared_ptr<ISave> GetLatestSave() = 0;

    // Loads the saves that storage holds.
    virtual void FetchSaves() = 0;
    // Persists what changed.
    virtual void Save() = 0;
    // Makes the named save current.
    virtual void Load(std::string_view saveName) = 0;
    // Leaves no save current.
    virtual void UnloadCurrent() = 0;
    virtual std::shared_ptr<ISave> CreateNew(std::string_view saveName) = 0;
    virtual void Remove(std::string_view saveName) = 0;
};

} // namespace Ostrel
