#pragma once

#include "Engine/Di/Installer.h"

namespace Ostrel {

// Binds ActionQueueService, one for the core scene.
class ActionQueueInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

} // namespace Ostrel
