/*
 * Tells the container how to build the onboarding service and the tutorials' console commands, one
 * shared instance of each.
 */
#include "Sources/Features/Onboarding/OnboardingInstaller.h"

#include "Engine/Console/Console.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Onboarding/Services/OnboardingConsoleCommands.h"
#include "Sources/Features/Onboarding/Services/OnboardingService.h"

#include <memory>

namespace Ostrel {

void OnboardingInstaller::InstallBindings(engine::DiContainer& container) {
    container.Bind<OnboardingService>()
        .FromMethod([](engine::InjectContext& context) {
            // The service accepts null contexts, but here they are resolved, so the target
            // registry works as well as the completion query.
            return std::make_shared<OnboardingService>(context.Resolve<IStorageService>(),
                                                       &context.Resolve<Contexts>());
        })
        .AsSingle();
    // NonLazy matters because the constructor is what registers the commands: bound lazily, they
    // would be absent from the console until something resolved this type. Building it also
    // resolves OnboardingService.
    container.Bind<OnboardingConsoleCommands>()
        .FromMethod([](engine::InjectContext& context) {
            return std::make_shared<OnboardingConsoleCommands>(
                context.Resolve<IStorageService>(), context.Resolve<OnboardingService>(),
                context.Resolve<engine::Runtime>(), context.Resolve<engine::Console>());
        })
        .AsSingle()
        .NonLazy();
}

} // namespace Ostrel
