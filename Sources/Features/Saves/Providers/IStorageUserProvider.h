#pragma once

#include "_OstrelCommon/Scripts/Events/Delegate.h"

#include <string>

namespace Ostrel {

// The storage user whose saves the services keep.
class IStorageUserProvider {
public:
    // Called with the new user id.
    using StorageUserChangeCallback = Common::Delegate<void(const std::string&)>;

    virtual ~IStorageUserProvider() = default;

    virtual void RegisterStorageUserChangeListener(StorageUserChangeCallback callback) = 0;
    virtual void UnregisterStorageUserChangeListener(StorageUserChangeCallback callback) = 0;
    virtual std::string GetStorageUserId() = 0;
};

} // namespace Ostrel
