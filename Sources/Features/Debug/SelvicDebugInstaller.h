#pragma once

#include "Engine/Di/Installer.h"

namespace Ostrel {

// Binds the debug overlay's console commands in the boot container, made
// when the container is built, so the commands exist from boot on. Resolves
// `engine::Console` and the device store.
class SelvicDebugInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

} // namespace Ostrel
