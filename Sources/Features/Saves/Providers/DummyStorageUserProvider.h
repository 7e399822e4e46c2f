#pragma once

#include "Sources/Features/Saves/Providers/IStorageUserProvider.h"

#include <vector>

namespace Ostrel {

// One fixed user, "DummyUserId". The user never changes, so the registered
// callbacks are kept and never called.
class DummyStorageUserProvider final : public IStorageUserProvider {
public:
    // Appends; the same callback may be registered twice.
    void RegisterStorageUserChangeListener(StorageUserChangeCallback callback) override;
    // Removes the first equal callback.
    void UnregisterStorageUserChangeListener(StorageUserChangeCallback callback) override;
    std::string GetStorageUserId() override;

    std::size_t ListenerCount() const { return _listeners.size(); }

private:
    std::vector<StorageUserChangeCallback> _listeners;
};

} // namespace Ostrel
