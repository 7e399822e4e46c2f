#pragma once

#include "Engine/Di/Installer.h"

namespace Ostrel {

// Binds the quality service, one for the container, over the device
// storage, the quality configuration and the device's figures.
class QualityInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

} // namespace Ostrel
