#pragma once

#include "Engine/Di/Installer.h"

namespace Ostrel {

// Binds the ship service, created when the container starts.
class ShipInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

} // namespace Ostrel
