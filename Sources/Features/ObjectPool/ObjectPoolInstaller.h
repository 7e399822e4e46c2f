#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Di/Installer.h"
#include "Sources/Features/ObjectPool/Views/PersistentObjectPoolContainer.h"

namespace Ostrel {

// Binds, each as a single created at once, TemplateSpawnService, GameplayObjectPoolService,
// the scene's PersistentObjectPoolContainer (when it has one) and PersistentObjectPoolService,
// which keeps its idle objects under that container.
class ObjectPoolInstaller final : public engine::Installer {
public:
    ObjectPoolInstaller() = default;
    explicit ObjectPoolInstaller(PersistentObjectPoolContainer* container)
        : persistentObjectPoolContainer(container) {}

    void InstallBindings(engine::DiContainer& container) override;

    engine::Ref<PersistentObjectPoolContainer> persistentObjectPoolContainer;
};

} // namespace Ostrel
