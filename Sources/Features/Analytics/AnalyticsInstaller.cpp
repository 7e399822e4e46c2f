/*
 * Wires the analytics service and the three controllers that feed it into the container. The
 * controllers share one IAnalyticsService and read application data from AppInfoService, so both
 * must be resolvable, as must AnalyticsSdk and ABTestSelector.
 */
#include "Sources/Features/Analytics/AnalyticsInstaller.h"

#include "Engine/Analytics/AnalyticsSdk.h"
#include "Engine/Di/DiContainer.h"
#include "Sources/Features/Analytics/Controllers/AnalyticsControllers.h"
#include "Sources/Features/Analytics/PallixAnalyticsService.h"
#include "Sources/Features/Application/AppInfoService.h"
#include "_OstrelCommon/Scripts/ABTests/ABTestSelector.h"

#include <memory>

namespace Ostrel::Common {

void AnalyticsInstaller::InstallBindings(engine::DiContainer& container) {
    // A single instance matters here: the common-properties controller registers its callback on
    // the service it receives, and only events created through that same instance are stamped.
    container.Bind<IAnalyticsService>()
        .FromMethod([](engine::InjectContext& context) {
            return std::make_shared<PallixAnalyticsService>(context.Resolve<engine::AnalyticsSdk>());
        })
        .AsSingle()
        .NonLazy();
    // This controller does its work from its constructor, by registering a callback, so it is made
    // eagerly instead of waiting for something to ask for it.
    container.Bind<UserAnalyticsCommonPropertiesController>()
        .FromMethod([](engine::InjectContext& context) {
            return std::make_shared<UserAnalyticsCommonPropertiesController>(
                context.Resolve<IAnalyticsService>(), context.Resolve<AppInfoService>(),
                context.Resolve<ABTestSelector>());
        })
        .AsSingle()
        .NonLazy();
    // The constructor only subscribes to new sessions; the first events go out from Initialize,
    // which leaves room for the common-properties callback to be registered before them.
    container.Bind<SessionEventsController>()
        .FromMethod([](engine::InjectContext& context) {
            return std::make_shared<SessionEventsController>(context.Resolve<IAnalyticsService>(),
                                                             context.Resolve<AppInfoService>());
        })
        .AsSingle()
        .NonLazy();
    container.Bind<AppEventsController>()
        .FromMethod([](engine::InjectContext& context) {
            return std::make_shared<AppEventsController>(context.Resolve<IAnalyticsService>(),
                                                         context.Resolve<AppInfoService>());
        })
        .AsSingle()
        .NonLazy();
}

} // namespace Ostrel::Common
