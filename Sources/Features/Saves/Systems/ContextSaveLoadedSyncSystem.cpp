/*
 * Mirrors the presence of a current save into the meta context. Inject must come before
 * Initialize, which subscribes through the storage pointer.
 */
#include "Sources/Features/Saves/Systems/ContextSaveLoadedSyncSystem.h"

#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"

namespace Ostrel {

ContextSaveLoadedSyncSystem::ContextSaveLoadedSyncSystem(Contexts& contexts)
    : _contexts(contexts) {}

void ContextSaveLoadedSyncSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<IStorageService>());
}

void ContextSaveLoadedSyncSystem::Init(IStorageService& storage) {
    _storage = &storage;
}

void ContextSaveLoadedSyncSystem::Initialize() {
    _currentSaveChangedSubscription =
        _storage->SubscribeCurrentSaveChanged({this, &ContextSaveLoadedSyncSystem::OnCurrentSaveChanged});
    // A save may have become current before the subscription existed; without this call the flag
    // would not show it until the next change.
    OnCurrentSaveChanged(_storage->GetCurrentSave());
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the delegate's signature
void ContextSaveLoadedSyncSystem::OnCurrentSaveChanged(std::shared_ptr<ISave> save) {
    _contexts.meta().isSaveLoaded(save != nullptr);
}

} // namespace Ostrel
