/*
 * Supplies one constant user id and keeps a plain list of change callbacks.
 */
#include "Sources/Features/Saves/Providers/DummyStorageUserProvider.h"

#include "Sources/Features/Saves/Data/SaveConsts.h"

#include <algorithm>

namespace Ostrel {

void DummyStorageUserProvider::RegisterStorageUserChangeListener(StorageUserChangeCallback callback) {
    _listeners.push_back(callback);
}

void DummyStorageUserProvider::UnregisterStorageUserChangeListener(StorageUserChangeCallback callback) {
    if (const auto found = std::find(_listeners.begin(), _listeners.end(), callback);
        found != _listeners.end()) {
        // Only one match goes, so a callback registered twice needs two calls to leave the list;
        // an unknown one is ignored.
        _listeners.erase(found);
    }
}

std::string DummyStorageUserProvider::GetStorageUserId() {
    return SaveConsts::DummyUserId;
}

} // namespace Ostrel
