#include "Sources/Features/Saves/Systems/ContextSaveLoadedSyncSystem.h"

#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Saves/Services/IStorageService.h"

namespace Ostrel {

ContextSaveLoadedSyncSystem::ContextSaveLoadedSyncSystem(Contexts& contexts)
    : _contexts(contexts) {}

ContextSaveLoadedSyncSystem::~ContextSaveLoadedSyncSystem() {
    if (_registered) {
        _storage->RemoveCurrentSaveChanged({this, &ContextSaveLoadedSyncSystem::OnCurrentSaveChanged});
    }
}

void ContextSaveLoadedSyncSystem::Inject(engine::InjectContext& context) {
    Init(context.Resolve<IStorageService>());
}

void ContextSaveLoadedSyncSystem::Init(IStorageService& storage) {
    _storage = &storage;
}

void ContextSaveLoadedSyncSystem::Initialize() {
    _storage->AddCurrentSaveChanged({this, &ContextSaveLoadedSyncSystem::OnCurrentSaveChanged});
    _registered = true;
    OnCurrentSaveChanged(_storage->GetCurrentSave());
}

void ContextSaveLoadedSyncSystem::OnCurrentSaveChanged(std::shared_ptr<ISave> save) {
    _contexts.meta().isSaveLoaded(save != nullptr);
}

} // namespace Ostrel
