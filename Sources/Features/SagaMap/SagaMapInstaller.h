#pragma once

#include "Engine/Di/Installer.h"

namespace Ostrel {

// Binds the saga map's service.
class SagaMapInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

} // namespace Ostrel
