#pragma once

#include "Engine/Analytics/AnalyticsValue.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One call to the analytics SDK: its name ("GameStarted", "GameFinished",
// "CustomEvent"), its arguments by name, and the event properties when the
// call carried any.
struct AnalyticsSdkCall {
    std::string call;
    AnalyticsDictionary arguments;
    std::optional<AnalyticsDictionary> properties;

    friend bool operator==(const AnalyticsSdkCall&, const AnalyticsSdkCall&) = default;
};

// The publisher's analytics SDK as the game calls it. Nothing is read back
// and nothing is sent anywhere: the backends record the calls (in memory for
// tests, as JSON lines in the data folder for the runner).
class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;

    void GameStarted(std::string_view levelName, const AnalyticsDictionary* properties = nullptr);
    void GameStarted(int levelNumber, const AnalyticsDictionary* properties);
    void GameFinished(float score, const AnalyticsDictionary* properties = nullptr);
    void GameFinished(bool levelCompleted, float score, std::string_view levelName,
                      const AnalyticsDictionary* properties = nullptr);
    void GameFinished(bool levelCompleted, float score, const AnalyticsDictionary* properties);
    void CustomEvent(std::string_view eventName, const AnalyticsDictionary* properties = nullptr,
                     const std::string* eventType = nullptr,
                     const std::vector<std::string>* providers = nullptr);

protected:
    virtual void Submit(AnalyticsSdkCall call) = 0;
};

// Keeps every call in memory, in order.
class RecordingAnalyticsSdk final : public AnalyticsSdk {
public:
    const std::vector<AnalyticsSdkCall>& calls() const { return calls_; }
    void Clear() { calls_.clear(); }

protected:
    void Submit(AnalyticsSdkCall call) override { calls_.push_back(std::move(call)); }

private:
    std::vector<AnalyticsSdkCall> calls_;
};

} // namespace engine
