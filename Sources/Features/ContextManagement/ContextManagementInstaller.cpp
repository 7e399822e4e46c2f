/*
 * Registers how the container builds the one shared ContextService.
 */
#include "Sources/Features/ContextManagement/ContextManagementInstaller.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Sources/Features/ContextManagement/Services/ContextService.h"

#include <memory>

namespace Ostrel {

void ContextManagementInstaller::InstallBindings(engine::DiContainer& container) {
    container.Bind<ContextService>()
        .FromMethod([](engine::InjectContext& context) {
            // Built by a method because the constructor takes the log, which is reached through
            // the resolved Runtime.
            return std::make_shared<ContextService>(context.Resolve<engine::Runtime>().log());
        })
        .AsSingle()
        .NonLazy();
}

} // namespace Ostrel
