#pragma once

#include "Engine/Di/Installer.h"

namespace Ostrel {

// Binds the perks service, created on first use.
class PerksInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

} // namespace Ostrel
