#pragma once

#include "Engine/Di/Installer.h"

namespace Ostrel {

// Binds GameStateService as single. Installed into the boot container and again
// into the core container; both instances act on the same meta components.
class GameStateInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

} // namespace Ostrel
