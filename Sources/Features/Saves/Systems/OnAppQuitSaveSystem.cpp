/*
 * Ties application events to the storage: Initialize subscribes the two handlers, and both call
 * Save directly instead of raising a request. Inject must run before Initialize, which uses the
 * event service pointer.
 */
#include "Sources/Features/Saves/Systems/OnAppQuitSaveSystem.h"

#include "Engine/Di/DiContainer.h"
#include "Sources/Features/Saves/Services/IStorageService.h"
#include "_OstrelCommon/Scripts/ApplicationEvents/IApplicationEventService.h"

namespace Ostrel {

OnAppQuitSaveSystem::OnAppQuitSaveSystem(Contexts&) {}

void OnAppQuitSaveSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<Common::IApplicationEventService>(), context.Resolve<IStorageService>());
}

void OnAppQuitSaveSystem::Init(Common::IApplicationEventService& applicationEvents,
                               IStorageService& storage) {
    _applicationEvents = &applicationEvents;
    _storage = &storage;
}

void OnAppQuitSaveSystem::Initialize() {
    _focusSubscription =
        _applicationEvents->ApplicationFocus().Subscribe({this, &OnAppQuitSaveSystem::OnAppFocus});
    _quitSubscription =
        _applicationEvents->ApplicationQuit().Subscribe({this, &OnAppQuitSaveSystem::OnAppQuit});
}

void OnAppQuitSaveSystem::OnAppFocus(bool isFocused) {
    // Focus gained writes nothing. Without a current save there is nothing to flush, so Save is
    // not called.
    if (!isFocused && _storage->GetCurrentSave() != nullptr) {
        _storage->Save();
    }
}

void OnAppQuitSaveSystem::OnAppQuit() {
    // Checked again and saved again on quit, since values may have changed after the last loss of
    // focus.
    if (_storage->GetCurrentSave() != nullptr) {
        _storage->Save();
    }
}

} // namespace Ostrel
