#pragma once

#include "Sources/Features/Analytics/AnalyticsServiceWithoutLevelEvents.h"
#include "Sources/Features/Analytics/BeforeEventCallbacks.h"
#include "Sources/Features/Analytics/IAnalyticsService.h"

#include <string>

namespace engine {
class Log;
}

namespace Ostrel {

// A stand-in for builds without an SDK: keeps common properties, runs its
// before-event callbacks, and logs a description of each custom event at
// debug level under DummyLogTag. Level events do nothing. Not bound in this game.
class DummyAnalyticsService final : public AnalyticsServiceWithoutLevelEvents {
public:
    // NOLINTNEXTLINE(readability-identifier-naming): named by the game's design
    static constexpr const char* DummyLogTag = "Analytics+DummyAnalytics";

    explicit DummyAnalyticsService(engine::Log& log)
        : _log(log) {}

    const AnalyticsParameters& GetCommonProperties() override { return _cachedCommonProperties; }
    void SetCommonProperty(const std::string& key, engine::AnalyticsValue value) override {
        _cachedCommonProperties.Set(key, std::move(value));
    }
    void ClearCommonProperties() override { _cachedCommonProperties.Clear(); }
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

    // The description that is logged: the name, the common properties and the parameters.
    std::string Describe(const std::string& eventName, const AnalyticsParameters* parameters) const;

private:
    void Create(const std::string& eventName, const AnalyticsParameters* parameters);

    engine::Log& _log;
    AnalyticsParameters _cachedCommonProperties;
    BeforeEventCallbacks _onBeforeEventCreateCallback;
};

} // namespace Ostrel
