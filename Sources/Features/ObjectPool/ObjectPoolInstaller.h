#pragma once

#include "Engine/Di/Installer.h"

namespace Ostrel {

// Binds, each as a single created at once, TemplateSpawnService, GameplayObjectPoolService
// and PersistentObjectPoolService (given the scene's PersistentObjectPoolContainer when one is bound).
class ObjectPoolInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

} // namespace Ostrel
