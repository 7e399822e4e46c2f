#pragma once

#include "Engine/Di/Installer.h"

namespace Ostrel {

// Binds TimerService as single.
class TimerInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

} // namespace Ostrel
