#pragma once

#include "_OstrelCommon/Scripts/Analytics/IAnalyticsProvider.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Log;
}

namespace Ostrel::Common {

// Forwards every call, unchanged, to each provider in list order. An empty
// gender and a birth year before 1900 reach no provider. A throwing provider
// ends the call: the providers after it are not called. Event parameters are
// logged at debug level; purchase receipts and signatures never are.
class AnalyticsService {
public:
    static constexpr std::string_view kLogSource = "AnalyticsService";

    AnalyticsService(std::vector<IAnalyticsProvider*> providers, engine::Log& log)
        : _providers(std::move(providers))
        , _log(log) {}

    void SetGender(const std::string& gender);
    void SetBirthYear(int birthYear);
    void LogEvent(const std::string& evt);
    void LogEvent(const std::string& evt, const std::string& paramKey, const std::string& paramValue);
    void LogEvent(const std::string& evt, const std::string& paramKey, float paramValue);
    void LogEvent(const std::string& evt, const std::string& paramKey, int paramValue);
    void LogEvent(const std::string& evt, const engine::AnalyticsDictionary& parameters);
    void LogInAppPurchase(const std::string& evt, const std::string& transId, const std::string& productId,
                          double price, const std::string& currancyCode, const std::string& receipt,
                          const std::string& signature);
    void SetPlayerParameter(const std::string& key, const std::string& value, bool setOnce);
    void SetPlayerParameter(const std::string& key, int value, bool setOnce);
    void SetPlayerParameter(const std::string& key, float value, bool setOnce);
    void SetPlayerParameter(const std::string& key, bool value, bool setOnce);
    // A text literal is a text, not a truth value.
    void SetPlayerParameter(const std::string& key, const char* value, bool setOnce) {
        SetPlayerParameter(key, std::string(value != nullptr ? value : ""), setOnce);
    }
    void OnApplicationFocus(bool hasFocus);
    void OnApplicationPause(bool pauseStatus);

    // "[key:value;key:value;]" of the parameters, in their order.
    static std::string DescribeParameters(const engine::AnalyticsDictionary& parameters);

private:
    template <typename Call>
    void ForEach(Call&& call) {
        for (IAnalyticsProvider* provider : _providers)
            call(*provider);
    }

    std::vector<IAnalyticsProvider*> _providers;
    engine::Log& _log;
};

} // namespace Ostrel::Common
