#pragma once

#include "Engine/Di/Installer.h"

namespace Ostrel {

// Makes the game's input actions, enables them at once and binds them, one
// instance for the boot container's life.
class InputInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

} // namespace Ostrel
