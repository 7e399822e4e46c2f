#pragma once

#include "Engine/Di/Installer.h"

namespace Ostrel {

// The boot container: application info and quit, context reset, input actions,
// saga map, level, game state, UI, quality, the frame timer and the debug overlay.
class BootInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

// The core scene's container: the root, the three system lists, the update
// service and the game controller, then the feature installers.
class CoreInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
    void InstallFeatures(engine::DiContainer& container);
};

} // namespace Ostrel
