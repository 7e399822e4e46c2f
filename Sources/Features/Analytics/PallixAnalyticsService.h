#pragma once

#include "Sources/Features/Analytics/IAnalyticsService.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
class AnalyticsSdk;
}

namespace Ostrel {

// The bound analytics service: hands level starts and ends to the
// publisher's SDK, one SDK call each. Custom events and common properties are
// dropped (the SDK is never told of them).
class PallixAnalyticsService final : public IAnalyticsService {
public:
    explicit PallixAnalyticsService(engine::AnalyticsSdk& sdk)
        : _sdk(sdk) {}

    void OnGameStarted(std::string_view levelNumber) override;
    void OnGameStarted(int levelNumber, const AnalyticsParameters& values) override;
    void OnGameFinished(float score) override;
    void OnGameFinished(std::string_view levelNumber, float score) override;
    void OnGameFinished(std::string_view levelNumber, bool levelFinished, float score) override;
    void OnGameFinished(std::string_view levelNumber, bool levelFinished, float score,
                        const AnalyticsParameters& values) override;
    const AnalyticsParameters& GetCommonProperties() override { return _cachedCommonProperties; }
    void SetCommonProperty(const std::string&, engine::AnalyticsValue) override {}
    void ClearCommonProperties() override {}
    void RegisterOnBeforeEventCreateCallback(BeforeEventCreateCallback) override {}
    void UnregisterOnBeforeEventCreateCallback(BeforeEventCreateCallback) override {}
    void CreateEvent(const std::string&) override {}
    void CreateEvent(const std::string&, const std::string&, engine::AnalyticsValue) override {}
    void CreateEvent(const std::string&, const AnalyticsParameters&) override {}

    // Custom events straight to the SDK; nothing in the game calls them.
    void TrackCustomEvent(const std::string& eventName);
    void TrackCustomEvent(const std::string& eventName,
                          const std::vector<std::pair<std::string, std::string>>& values);

private:
    engine::AnalyticsSdk& _sdk;
    AnalyticsParameters _cachedCommonProperties;
};

} // namespace Ostrel
