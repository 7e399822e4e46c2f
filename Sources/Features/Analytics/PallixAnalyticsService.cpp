/*
 * Translates the level calls of the analytics interface into SDK calls, choosing the SDK overload
 * by which arguments are present. Nothing is stored or queued here: each method makes its one call
 * and returns.
 */
#include "Sources/Features/Analytics/PallixAnalyticsService.h"

#include "Engine/Analytics/AnalyticsSdk.h"

namespace Ostrel {

void PallixAnalyticsService::OnGameStarted(std::string_view levelNumber) {
    _sdk.GameStarted(levelNumber);
}

void PallixAnalyticsService::OnGameStarted(int levelNumber, const AnalyticsParameters& values) {
    _sdk.GameStarted(levelNumber, &values);
}

void PallixAnalyticsService::OnGameFinished(float score) {
    _sdk.GameFinished(score);
}

// Without a finished flag the level is reported as finished, so a lost level must go through an
// overload that takes the flag.
void PallixAnalyticsService::OnGameFinished(std::string_view levelNumber, float score) {
    _sdk.GameFinished(true, score, levelNumber);
}

void PallixAnalyticsService::OnGameFinished(std::string_view levelNumber, bool levelFinished, float score) {
    _sdk.GameFinished(levelFinished, score, levelNumber);
}

void PallixAnalyticsService::OnGameFinished(std::string_view /*levelNumber*/, bool levelFinished, float score,
                                            const AnalyticsParameters& values) {
    // This form hands the SDK no level name.
    _sdk.GameFinished(levelFinished, score, &values);
}

void PallixAnalyticsService::TrackCustomEvent(const std::string& eventName) {
    _sdk.CustomEvent(eventName);
}

// The pairs become a dictionary of text values, added in list order. It is local, so the pointer
// given to the SDK is good only until this method returns.
void PallixAnalyticsService::TrackCustomEvent(
    const std::string& eventName, const std::vector<std::pair<std::string, std::string>>& values) {
    AnalyticsParameters properties;
    for (const auto& [key, value] : values)
        properties.Set(key, value);
    _sdk.CustomEvent(eventName, &properties);
}

} // namespace Ostrel
