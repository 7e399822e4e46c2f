#pragma once

#include "Engine/Di/DiContainer.h"
#include "Engine/Di/Installer.h"
#include "Sources/Features/Onboarding/Services/OnboardingService.h"

#include <memory>

namespace Ostrel {

// Binds the service other features ask about tutorials.
class OnboardingInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override {
        container.Bind<OnboardingService>()
            .FromMethod([](engine::InjectContext& context) {
                return std::make_shared<OnboardingService>(context.Resolve<IStorageService>());
            })
            .AsSingle();
    }
};

} // namespace Ostrel
