#pragma once

#include "Sources/Features/Saves/Data/ISave.h"
#include "_OstrelCommon/Scripts/Events/Delegate.h"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace Ostrel {

class IStorageService;

// Keeps one callback registered on a storage service's CurrentSaveChanged and
// removes it when destroyed, unless the service is gone by then: a subscriber
// that holds it is never called once it is gone, whichever of the two goes first.
class [[nodiscard]] CurrentSaveChangedSubscription {
public:
    using Callback = Common::Delegate<void(std::shared_ptr<ISave>)>;

    CurrentSaveChangedSubscription() = default;
    CurrentSaveChangedSubscription(const CurrentSaveChangedSubscription&) = delete;
    CurrentSaveChangedSubscription& operator=(const CurrentSaveChangedSubscription&) = delete;
    CurrentSaveChangedSubscription(CurrentSaveChangedSubscription&& other) noexcept;
    CurrentSaveChangedSubscription& operator=(CurrentSaveChangedSubscription&& other) noexcept;
    ~CurrentSaveChangedSubscription() { Unsubscribe(); }

    void Unsubscribe();
    // True while the callback is registered through this subscription and the service lives.
    bool IsSubscribed() const { return !_service.expired(); }

private:
    friend class IStorageService;
    CurrentSaveChangedSubscription(std::weak_ptr<IStorageService*> service, Callback callback)
        : _service(std::move(service))
        , _callback(callback) {}

    std::weak_ptr<IStorageService*> _service;
    Callback _callback;
};

// A store of named saves; its key-value operations act on the current save.
// Every operation does its work inside the call and reports a failure by
// throwing from it.
class IStorageService : public virtual ISaveDataController {
public:
    // Called with the new current save, or with none.
    using CurrentSaveChangedCallback = Common::Delegate<void(std::shared_ptr<ISave>)>;

    IStorageService(const IStorageService&) = delete;
    IStorageService& operator=(const IStorageService&) = delete;

    virtual void AddCurrentSaveChanged(CurrentSaveChangedCallback callback) = 0;
    virtual void RemoveCurrentSaveChanged(CurrentSaveChangedCallback callback) = 0;
    // Adds the callback now; the subscription removes it again when destroyed.
    CurrentSaveChangedSubscription SubscribeCurrentSaveChanged(CurrentSaveChangedCallback callback);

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

protected:
    IStorageService() = default;

private:
    // Lets subscriptions see that the service is gone.
    std::shared_ptr<IStorageService*> _self = std::make_shared<IStorageService*>(this);
};

} // namespace Ostrel
