#pragma once

#include "Engine/Di/Installer.h"

namespace Ostrel {

// Binds the service other features ask about tutorials (made on first use)
// and the tutorials' console commands (made with the container).
class OnboardingInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

} // namespace Ostrel
