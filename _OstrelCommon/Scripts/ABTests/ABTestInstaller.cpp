/*
 * Fills a container with the cohort selector, the configuration map, the resulting configuration
 * set with its entries, and the console commands. The order of the steps counts: the map gets its
 * selector before it is asked for the set, and the set must exist before its entries can be bound.
 * The set is thus settled during installation and not when somebody first resolves it.
 */
#include "_OstrelCommon/Scripts/ABTests/ABTestInstaller.h"

#include "Engine/Console/Console.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Storage/DeviceKeyValueStore.h"
#include "_OstrelCommon/Scripts/ABTests/ABTestConsoleCommands.h"
#include "_OstrelCommon/Scripts/ABTests/ABTestSelector.h"
#include "_OstrelCommon/Scripts/ABTests/IConfigBinder.h"
#include "_OstrelCommon/Scripts/Restart/IGameRestartHost.h"
#include "_OstrelCommon/Scripts/Utils/ServiceRandom.h"

#include <memory>
#include <stdexcept>

namespace Ostrel::Common {

void ABTestInstaller::InstallBindings(engine::DiContainer& container) {
    // Checked before the first binding, so a refused installer leaves nothing half bound.
    if (!configMap)
        throw std::runtime_error("the AB test installer \"" + id() + "\" names no configuration map");
    // May be null; the selector then provides the group itself.
    auto* provider = container.TryResolve<IAbTestGroupProvider>();
    auto selector = std::make_shared<ABTestSelector>(container.Resolve<engine::DeviceKeyValueStore>(),
                                                     container.Resolve<engine::Random>(kServiceRandomId),
                                                     container.Resolve<engine::Runtime>().log(), provider);
    container.Bind<ABTestSelector>().FromInstance(selector);
    // Has to come before GetGameConfig, which throws without a selector unless the default set is
    // forced.
    configMap->Init(selector);
    container.Bind<ABTestConfigMap>().FromInstance(*configMap);
    // When no variant applies, this points at the default asset without owning it, so that asset
    // must stay loaded as long as the binding is used.
    const std::shared_ptr<GameConfiguration> config = configMap->GetGameConfig();
    container.Bind<GameConfiguration>().FromInstance(config);
    const IConfigBinder& binder = container.Resolve<IConfigBinder>();
    // Bind needs its type at compile time, while the class of an entry is known only at run time,
    // so the binder does this step.
    for (const auto& entry : config->configs)
        binder.BindConfig(container, *entry);
    ABTestConfigMap& map = *configMap;
    // The factory shares ownership of the selector but holds the map by reference, so the map must
    // outlive the binding. NonLazy has the commands built without a request; otherwise they would
    // be registered only once somebody resolved them.
    container.Bind<ABTestConsoleCommands>()
        .FromMethod([&map, selector](engine::InjectContext& context) {
            return std::make_shared<ABTestConsoleCommands>(
                map, *selector, context.Resolve<engine::Console>(), context.Resolve<engine::Runtime>(),
                context.Resolve<engine::SceneManager>(), context.TryResolve<IGameRestartHost>());
        })
        .AsSingle()
        .NonLazy();
}

} // namespace Ostrel::Common
