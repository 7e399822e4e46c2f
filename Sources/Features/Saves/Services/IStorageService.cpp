/*
 * Ties a callback's registration to the life of a subscription object, which reaches the service
 * through a weak pointer that expires with it.
 */
#include "Sources/Features/Saves/Services/IStorageService.h"

namespace Ostrel {

CurrentSaveChangedSubscription::CurrentSaveChangedSubscription(
    CurrentSaveChangedSubscription&& other) noexcept
    : _service(std::exchange(other._service, {}))
    , _callback(other._callback) {}

CurrentSaveChangedSubscription&
CurrentSaveChangedSubscription::operator=(CurrentSaveChangedSubscription&& other) noexcept {
    if (this != &other) {
        // Must come before the members are overwritten, or the old callback would stay registered
        // with nothing left to remove it.
        Unsubscribe();
        _service = std::exchange(other._service, {});
        _callback = other._callback;
    }
    return *this;
}

void CurrentSaveChangedSubscription::Unsubscribe() {
    if (const auto service = _service.lock()) {
        (*service)->RemoveCurrentSaveChanged(_callback);
    }
    // Makes a second call, such as the destructor's, do nothing.
    _service.reset();
}

CurrentSaveChangedSubscription
IStorageService::SubscribeCurrentSaveChanged(CurrentSaveChangedCallback callback) {
    AddCurrentSaveChanged(callback);
    return CurrentSaveChangedSubscription(_self, callback);
}

} // namespace Ostrel
