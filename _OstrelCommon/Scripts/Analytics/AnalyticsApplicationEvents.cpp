/*
 * Connects the application's pause and focus events to the analytics fan-out. Inject resolves both
 * services and hands them to Init, which subscribes the two private handlers; after that each
 * notification goes to AnalyticsService with its flag unchanged.
 */
#include "_OstrelCommon/Scripts/Analytics/AnalyticsApplicationEvents.h"

#include "Engine/Di/DiContainer.h"
#include "_OstrelCommon/Scripts/Analytics/AnalyticsService.h"
#include "_OstrelCommon/Scripts/ApplicationEvents/IApplicationEventService.h"

namespace Ostrel::Common {

void AnalyticsApplicationEvents::Inject(engine::InjectContext& context) {
    Init(context.Resolve<AnalyticsService>(), context.Resolve<IApplicationEventService>());
}

// Copying the component takes over neither the service pointer nor the subscriptions, so a clone
// needs its own Init before it relays anything.
void AnalyticsApplicationEvents::Init(AnalyticsService& analyticsService,
                                      IApplicationEventService& applicationEvents) {
    // Set before subscribing, because both handlers dereference it without a null check.
    _analyticsService = &analyticsService;
    _pause = applicationEvents.ApplicationPause().Subscribe(
        {this, &AnalyticsApplicationEvents::OnApplicationPause});
    _focus = applicationEvents.ApplicationFocus().Subscribe(
        {this, &AnalyticsApplicationEvents::OnApplicationFocus});
}

void AnalyticsApplicationEvents::OnApplicationPause(bool paused) {
    _analyticsService->OnApplicationPause(paused);
}

void AnalyticsApplicationEvents::OnApplicationFocus(bool focused) {
    _analyticsService->OnApplicationFocus(focused);
}

} // namespace Ostrel::Common
