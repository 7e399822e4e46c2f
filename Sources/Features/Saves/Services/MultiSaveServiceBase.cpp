/*
 * Holds the current save and the callbacks told when it changes. MakeCurrent and UnloadCurrent
 * store the new state before they notify, so a callback that asks for the current save already
 * sees the new one. Current turns a missing save into an exception for the key-value operations.
 */
#include "Sources/Features/Saves/Services/MultiSaveServiceBase.h"

#include "Sources/Features/Saves/Exceptions/MultiSaveErrors.h"

#include <algorithm>

namespace Ostrel {

void MultiSaveServiceBase::AddCurrentSaveChanged(CurrentSaveChangedCallback callback) {
    _currentSaveChanged.push_back(callback);
}

void MultiSaveServiceBase::RemoveCurrentSaveChanged(CurrentSaveChangedCallback callback) {
    const auto found = std::find(_currentSaveChanged.begin(), _currentSaveChanged.end(), callback);
    if (found != _currentSaveChanged.end()) {
        _currentSaveChanged.erase(found);
    }
}

void MultiSaveServiceBase::NotifyCurrentSaveChanged(const std::shared_ptr<ISave>& save) {
    // A callback removed during the round is still called in it; one added waits for the next
    // change.
    const std::vector<CurrentSaveChangedCallback> callbacks = _currentSaveChanged;
    for (const CurrentSaveChangedCallback& callback : callbacks) {
        callback(save);
    }
}

void MultiSaveServiceBase::UnloadCurrent() {
    if (_current) {
        _current.reset();
        NotifyCurrentSaveChanged(nullptr);
    }
}

void MultiSaveServiceBase::MakeCurrent(std::shared_ptr<ISave> save) {
    _current = std::move(save);
    NotifyCurrentSaveChanged(_current);
}

ISave& MultiSaveServiceBase::Current() {
    if (!_current) {
        throw NoCurrentSaveException();
    }
    return *_current;
}

} // namespace Ostrel
