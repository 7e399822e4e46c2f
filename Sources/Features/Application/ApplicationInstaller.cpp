/*
 * Binds the application feature's services as single instances built by factory lambdas. Each
 * lambda runs when the container makes its object and pulls the constructor arguments from the
 * context, so the constructors themselves know nothing of the container. ApplicationCommands
 * resolves ApplicationService, which makes the service's binding a requirement of the command's.
 */
#include "Sources/Features/Application/ApplicationInstaller.h"

#include "Engine/Console/Console.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Device/Application.h"
#include "Engine/Device/LocalClock.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Storage/DeviceKeyValueStore.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Application/AppInfoService.h"
#include "Sources/Features/Application/ApplicationCommands.h"
#include "Sources/Features/Application/ApplicationService.h"
#include "Sources/Features/Application/IQuitOperation.h"
#include "_OstrelCommon/Scripts/ApplicationEvents/IApplicationEventService.h"
#include "_OstrelCommon/Scripts/Restart/IGameRestartHost.h"
#include "_OstrelCommon/Scripts/Utils/ServiceRandom.h"

#include <memory>

namespace Ostrel {

void ApplicationInstaller::InstallBindings(engine::DiContainer& container) {
    container.Bind<AppInfoService>()
        .FromMethod([](engine::InjectContext& context) {
            // The random source is asked for by kServiceRandomId, so it is the one bound under
            // that id. The restart host is the one optional dependency here: TryResolve lets the
            // service be built where no host is bound.
            return std::make_shared<AppInfoService>(
                context.Resolve<Common::IApplicationEventService>(),
                context.Resolve<engine::DeviceKeyValueStore>(), context.Resolve<engine::Application>(),
                context.Resolve<engine::LocalClock>(),
                context.Resolve<engine::Random>(Common::kServiceRandomId),
                context.Resolve<engine::Runtime>().log(), context.TryResolve<Common::IGameRestartHost>());
        })
        .AsSingle()
        .NonLazy();
    container.Bind<ApplicationService>()
        .FromMethod([](engine::InjectContext& context) {
            // ResolveAll gathers the bound IQuitOperation objects into a list, and the service
            // awaits them in the order of that list. A feature joins the quit by binding an
            // operation, with no change here.
            return std::make_shared<ApplicationService>(
                context.Resolve<Contexts>(), context.ResolveAll<IQuitOperation>(),
                context.Resolve<engine::Application>(), context.Resolve<engine::Runtime>());
        })
        .AsSingle()
        .NonLazy();
    container.Bind<ApplicationCommands>()
        .FromMethod([](engine::InjectContext& context) {
            return std::make_shared<ApplicationCommands>(context.Resolve<ApplicationService>(),
                                                         context.Resolve<engine::Console>());
        })
        .AsSingle()
        .NonLazy();
}

} // namespace Ostrel
