#pragma once

#include "Engine/Di/Injectable.h"
#include "Engine/Ecs/Systems.h"

#include <memory>

class Contexts;

namespace Ostrel {

class ISave;
class IStorageService;

// Keeps the meta flag SaveLoaded in step with whether the storage has a current save.
class ContextSaveLoadedSyncSystem final : public ecs::IInitializeSystem, public engine::IInjectable {
public:
    explicit ContextSaveLoadedSyncSystem(Contexts& contexts);
    ~ContextSaveLoadedSyncSystem() override;

    void Inject(engine::InjectContext& context) override;
    void Init(IStorageService& storage);
    void Initialize() override;

    void OnCurrentSaveChanged(std::shared_ptr<ISave> save);

private:
    Contexts& _contexts;
    IStorageService* _storage = nullptr;
    bool _registered = false;
};

} // namespace Ostrel
