#pragma once

#include "Engine/Analytics/AnalyticsValue.h"
#include "_OstrelCommon/Scripts/Events/Delegate.h"

#include <string>
#include <string_view>

namespace Ostrel {

// A dictionary of event properties: text keys to values of any analytics kind.
using AnalyticsParameters = engine::AnalyticsDictionary;

// What the game reports to analytics: level starts and ends, common
// properties stamped on every custom event, and custom events.
class IAnalyticsService {
public:
    // Called with the event's name before a custom event is created.
    using BeforeEventCreateCallback = Common::Delegate<void(const std::string&)>;

    virtual ~IAnalyticsService() = default;

    virtual void OnGameStarted(std::string_view levelNumber) = 0;
    virtual void OnGameStarted(int levelNumber, const AnalyticsParameters& values) = 0;
    virtual void OnGameFinished(float score) = 0;
    virtual void OnGameFinished(std::string_view levelNumber, float score) = 0;
    virtual void OnGameFinished(std::string_view levelNumber, bool levelFinished, float score) = 0;
    virtual void OnGameFinished(std::string_view levelNumber, bool levelFinished, float score,
                                const AnalyticsParameters& values) = 0;
    virtual const AnalyticsParameters& GetCommonProperties() = 0;
    virtual void SetCommonProperty(const std::string& key, engine::AnalyticsValue value) = 0;
    virtual void ClearCommonProperties() = 0;
    virtual void RegisterOnBeforeEventCreateCallback(BeforeEventCreateCallback callback) = 0;
    virtual void UnregisterOnBeforeEventCreateCallback(BeforeEventCreateCallback callback) = 0;
    virtual void CreateEvent(const std::string& eventName) = 0;
    virtual void CreateEvent(const std::string& eventName, const std::string& key,
                             engine::AnalyticsValue value) = 0;
    virtual void CreateEvent(const std::string& eventName, const AnalyticsParameters& parameters) = 0;

    // Flattens nested dictionaries into `converted`, in entry order: a nested
    // dictionary's keys get its key and "_" in front; whole numbers become
    // 64-bit integers, floats and doubles doubles, anything else its text.
    static AnalyticsParameters& UnpackNestedParameters(const AnalyticsParameters& parameters,
                                                       AnalyticsParameters& converted,
                                                       std::string_view prefix = {});
    static AnalyticsParameters UnpackNestedParameters(const AnalyticsParameters& parameters);
    // The number of leaf values, nested dictionaries counted by their leaves.
    static int GetParametersCount(const AnalyticsParameters& parameters);
};

} // namespace Ostrel
