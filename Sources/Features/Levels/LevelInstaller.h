#pragma once

#include "Engine/Di/Installer.h"

namespace Ostrel {

// Binds the level service and the level console commands, both made at once.
class LevelInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

} // namespace Ostrel
