#pragma once

#include "Engine/Di/DiContainer.h"
#include "Engine/Di/Installer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/UnlockableFeatures/Services/UnlockableFeatureService.h"

#include <memory>

namespace Ostrel {

// Binds the service that answers whether a feature is unlocked, made on first use.
class UnlockableFeatureInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override {
        container.Bind<UnlockableFeatureService>()
            .FromMethod([](engine::InjectContext& context) {
                auto service = std::make_shared<UnlockableFeatureService>(context.Resolve<Contexts>());
                service->Inject(context);
                return service;
            })
            .AsSingle();
    }
};

} // namespace Ostrel
