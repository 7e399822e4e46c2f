#pragma once

#include "Engine/Di/Installer.h"

namespace Ostrel {

// Binds both currency stores and their console commands, created when the container starts.
class ResourcesInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

} // namespace Ostrel
