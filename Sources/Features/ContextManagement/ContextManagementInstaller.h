#pragma once

#include "Engine/Di/Installer.h"

namespace Ostrel {

// Binds ContextService as single and non-lazy.
class ContextManagementInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

} // namespace Ostrel
