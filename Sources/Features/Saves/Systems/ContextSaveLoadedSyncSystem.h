#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/Systems.h"
#include "Sources/Features/Saves/Services/IStorageService.h"

#include <memory>

class Contexts;

namespace Ostrel {

// Keeps the meta flag SaveLoaded in step with whether the storage has a current save.
class ContextSaveLoadedSyncSystem final : public ecs::IInitializeSystem, public engine::IInjectable {
public:
    explicit ContextSaveLoadedSyncSystem(Contexts& contexts);

    void Inject(engine::InjectContext& context) override;
    void Init(IStorageService& storage);
    void Initialize() override;

    void OnCurrentSaveChanged(std::shared_ptr<ISave> save);

private:
    Contexts& _contexts;
    IStorageService* _storage = nullptr;
    // Dropped with the system, so a destroyed system is never called.
    CurrentSaveChangedSubscription _currentSaveChangedSubscription;
};

} // namespace Ostrel
