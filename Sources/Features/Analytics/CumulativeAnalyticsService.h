#pragma once

#include "Sources/Features/Analytics/AnalyticsServiceWithoutLevelEvents.h"
#include "Sources/Features/Analytics/BeforeEventCallbacks.h"
#include "Sources/Features/Analytics/IAnalyticsService.h"

#include <vector>

namespace Ostrel {

// Forwards common properties and custom events to several services, in list
// order, after running its own before-event callbacks. Level events are not
// forwarded. Not bound in this game.
class CumulativeAnalyticsService final : public AnalyticsServiceWithoutLevelEvents {
public:
    explicit CumulativeAnalyticsService(std::vector<IAnalyticsService*> services)
        : _services(std::move(services)) {}

    // The first service's properties; an empty dictionary without services.
    const AnalyticsParameters& GetCommonProperties() override;
    void SetCommonProperty(const std::string& key, engine::AnalyticsValue value) override;
    void ClearCommonProperties() override;
    void RegisterOnBeforeEventCreateCallback(BeforeEventCreateCallback callback) override {
        _onBeforeEventCreateCallback.Add(callback);
    }
    void UnregisterOnBeforeEventCreateCallback(BeforeEventCreateCallback callback) override {
        _onBeforeEventCreateCallback.Remove(callback);
    }
    void CreateEvent(const std::string& eventName) override;
    void CreateEvent(const std::string& eventName, const std::string& key,
                     engine::AnalyticsValue value) override;
    void CreateEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;

private:
    std::vector<IAnalyticsService*> _services;
    BeforeEventCallbacks _onBeforeEventCreateCallback;
    AnalyticsParameters _noProperties;
};

} // namespace Ostrel
