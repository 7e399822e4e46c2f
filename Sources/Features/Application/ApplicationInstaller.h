#pragma once

#include "Engine/Di/Installer.h"

namespace Ostrel {

// Binds AppInfoService, ApplicationService and ApplicationCommands, each made
// when the container starts, in that order.
class ApplicationInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

} // namespace Ostrel
