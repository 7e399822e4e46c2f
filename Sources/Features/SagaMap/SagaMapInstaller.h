#pragma once

#include "Engine/Di/DiContainer.h"
#include "Engine/Di/Installer.h"
#include "Sources/Features/SagaMap/Services/SagaMapService.h"

namespace Ostrel {

// Binds the saga map's service; its level chain step is all there is of it so far.
class SagaMapInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override {
        container.Bind<SagaMapService>().AsSingle();
    }
};

} // namespace Ostrel
