/*
 * Sets up dependency injection for loading work by binding one shared service built on the
 * resolved contexts.
 */
#pragma once

#include "Engine/Di/DiContainer.h"
#include "Engine/Di/Installer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Ui/Loading/Services/LoadingService.h"

#include <memory>

namespace Ostrel {

// Binds the service that registers loading work, made at once.
class LoadingInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override {
        container.Bind<LoadingService>()
            .FromMethod([](engine::InjectContext& context) {
                // The service keeps a reference to these contexts rather than a copy, so they must
                // outlive it.
                return std::make_shared<LoadingService>(context.Resolve<Contexts>());
            })
            .AsSingle()
            .NonLazy();
    }
};

} // namespace Ostrel
