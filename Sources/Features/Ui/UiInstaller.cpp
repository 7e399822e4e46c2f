/*
 * Tells the container how to build UiService from the Contexts and a UiConfig that may be absent.
 */
#include "Sources/Features/Ui/UiInstaller.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Ui/Config/UiConfig.h"
#include "Sources/Features/Ui/Services/UiService.h"

#include <memory>

namespace Ostrel {

void UiInstaller::InstallBindings(engine::DiContainer& container) {
    container.Bind<UiService>()
        .FromMethod([](engine::InjectContext& context) {
            // TryResolve gives null for a missing config, where the fallback takes over; Contexts,
            // in contrast, is resolved as a requirement.
            const UiConfig* config = context.TryResolve<UiConfig>();
            if (config == nullptr) {
                // Content without the asset still runs, on the code's defaults.
                static const UiConfig kDefaults;
                if (auto* runtime = context.TryResolve<engine::Runtime>())
                    runtime->log().Warning(kLogSource,
                                           "no UiConfig is bound; the user interface uses its defaults");
                // Points at a function-local static, so the reference passed to UiService stays
                // valid after this factory returns.
                config = &kDefaults;
            }
            return std::make_shared<UiService>(context.Resolve<Contexts>(), *config);
        })
        .AsSingle()
        .NonLazy();
}

} // namespace Ostrel
