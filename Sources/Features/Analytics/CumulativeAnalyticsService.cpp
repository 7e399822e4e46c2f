/*
 * Presents several analytics services as one by forwarding each call to all of them in list order.
 * The callbacks registered on this object run once per event, before any service gets it, so
 * common properties they set reach every service in time.
 */
#include "Sources/Features/Analytics/CumulativeAnalyticsService.h"

namespace Ostrel {

const AnalyticsParameters& CumulativeAnalyticsService::GetCommonProperties() {
    // Only the first service is asked, since SetCommonProperty gives all of them the same values;
    // with no services an empty fallback is returned by reference.
    return _services.empty() ? _noProperties : _services.front()->GetCommonProperties();
}

void CumulativeAnalyticsService::SetCommonProperty(const std::string& key, engine::AnalyticsValue value) {
    // The value is passed on unmoved because each following service needs it too.
    for (IAnalyticsService* service : _services)
        service->SetCommonProperty(key, value);
}

void CumulativeAnalyticsService::ClearCommonProperties() {
    for (IAnalyticsService* service : _services)
        service->ClearCommonProperties();
}

void CumulativeAnalyticsService::CreateEvent(const std::string& eventName) {
    // With two services the callbacks run once and the event is created twice; with none the
    // callbacks still run.
    _onBeforeEventCreateCallback.Invoke(eventName);
    for (IAnalyticsService* service : _services)
        service->CreateEvent(eventName);
}

void CumulativeAnalyticsService::CreateEvent(const std::string& eventName, const std::string& key,
                                             engine::AnalyticsValue value) {
    _onBeforeEventCreateCallback.Invoke(eventName);
    for (IAnalyticsService* service : _services)
        service->CreateEvent(eventName, key, value);
}

void CumulativeAnalyticsService::CreateEvent(const std::string& eventName,
                                             const AnalyticsParameters& parameters) {
    _onBeforeEventCreateCallback.Invoke(eventName);
    for (IAnalyticsService* service : _services)
        service->CreateEvent(eventName, parameters);
}

} // namespace Ostrel
