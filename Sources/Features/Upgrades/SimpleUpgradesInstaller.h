#pragma once

#include "Engine/Di/Installer.h"

namespace Ostrel {

// Binds the captain's upgrade-level service, created when the container starts.
class SimpleUpgradesInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

} // namespace Ostrel
