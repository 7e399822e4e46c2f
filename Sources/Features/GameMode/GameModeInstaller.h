#pragma once

#include "Engine/Di/Installer.h"

namespace Ostrel {

// Binds GameModeConsoleCommands, then GameModeService, each single and non-lazy.
class GameModeInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

} // namespace Ostrel
