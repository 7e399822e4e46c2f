#pragma once

#include "Sources/Features/Analytics/IAnalyticsService.h"

namespace Ostrel {

// A service that takes no level events: the six level operations do nothing.
class AnalyticsServiceWithoutLevelEvents : public IAnalyticsService {
public:
    void OnGameStarted(std::string_view) override {}
    void OnGameStarted(int, const AnalyticsParameters&) override {}
    void OnGameFinished(float) override {}
    void OnGameFinished(std::string_view, float) override {}
    void OnGameFinished(std::string_view, bool, float) override {}
    void OnGameFinished(std::string_view, bool, float, const AnalyticsParameters&) override {}
};

} // namespace Ostrel
