#pragma once

#include "Engine/Di/Installer.h"

namespace Ostrel {

// Binds the units service, created when the container starts.
class UnitsInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

} // namespace Ostrel
