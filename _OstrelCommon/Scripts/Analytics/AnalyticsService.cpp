/*
 * Passes analytics calls on to the registered providers. Nearly every method wraps one provider
 * call in a lambda and gives it to ForEach, so the arguments are captured by reference and used
 * before the method returns. Calls that set a player parameter here become SetPlayerProperty on
 * the provider. Nothing is queued or remembered between calls.
 */
#include "_OstrelCommon/Scripts/Analytics/AnalyticsService.h"

#include "Engine/Core/Log.h"

namespace Ostrel::Common {

// Because an empty text stops here, this method cannot be used to clear a gender that was sent
// earlier.
void AnalyticsService::SetGender(const std::string& gender) {
    if (gender.empty())
        return;
    ForEach([&](IAnalyticsProvider& provider) { provider.SetGender(gender); });
}

void AnalyticsService::SetBirthYear(int birthYear) {
    // 1900 itself passes, while 1899, 0 and negative numbers are dropped; there is no upper limit.
    if (birthYear < 1900)
        return;
    ForEach([&](IAnalyticsProvider& provider) { provider.SetBirthYear(birthYear); });
}

void AnalyticsService::LogEvent(const std::string& evt) {
    ForEach([&](IAnalyticsProvider& provider) { provider.LogEvent(evt); });
}

void AnalyticsService::LogEvent(const std::string& evt, const std::string& paramKey,
                                const std::string& paramValue) {
    ForEach([&](IAnalyticsProvider& provider) { provider.LogEvent(evt, paramKey, paramValue); });
}

void AnalyticsService::LogEvent(const std::string& evt, const std::string& paramKey, float paramValue) {
    ForEach([&](IAnalyticsProvider& provider) { provider.LogEvent(evt, paramKey, paramValue); });
}

void AnalyticsService::LogEvent(const std::string& evt, const std::string& paramKey, int paramValue) {
    ForEach([&](IAnalyticsProvider& provider) { provider.LogEvent(evt, paramKey, paramValue); });
}

void AnalyticsService::LogEvent(const std::string& evt, const engine::AnalyticsDictionary& parameters) {
    // Of the LogEvent overloads only this one writes to the log. The line is written before the
    // providers run, so it is there even when one of them throws, and its text is built on each
    // call whatever the log level.
    _log.Debug(kLogSource, "{} {}", evt, DescribeParameters(parameters));
    ForEach([&](IAnalyticsProvider& provider) { provider.LogEvent(evt, parameters); });
}

void AnalyticsService::LogInAppPurchase(const std::string& evt, const std::string& transId,
                                        const std::string& productId, double price,
                                        const std::string& currancyCode, const std::string& receipt,
                                        const std::string& signature) {
    // The receipt and the signature prove a purchase: they stay out of every log.
    _log.Debug(kLogSource, "{} purchase of {}", evt, productId);
    // The providers do receive the receipt and the signature; the log line above names just the
    // event and the product.
    ForEach([&](IAnalyticsProvider& provider) {
        provider.LogInAppPurchase(evt, transId, productId, price, currancyCode, receipt, signature);
    });
}

// The four overloads differ in the type of the value, which selects the provider overload of the
// same type. The setOnce flag is handed on without being acted on here.
void AnalyticsService::SetPlayerParameter(const std::string& key, const std::string& value, bool setOnce) {
    ForEach([&](IAnalyticsProvider& provider) { provider.SetPlayerProperty(key, value, setOnce); });
}

void AnalyticsService::SetPlayerParameter(const std::string& key, int value, bool setOnce) {
    ForEach([&](IAnalyticsProvider& provider) { provider.SetPlayerProperty(key, value, setOnce); });
}

void AnalyticsService::SetPlayerParameter(const std::string& key, float value, bool setOnce) {
    ForEach([&](IAnalyticsProvider& provider) { provider.SetPlayerProperty(key, value, setOnce); });
}

void AnalyticsService::SetPlayerParameter(const std::string& key, bool value, bool setOnce) {
    ForEach([&](IAnalyticsProvider& provider) { provider.SetPlayerProperty(key, value, setOnce); });
}

void AnalyticsService::OnApplicationFocus(bool hasFocus) {
    ForEach([&](IAnalyticsProvider& provider) { provider.OnApplicationFocus(hasFocus); });
}

void AnalyticsService::OnApplicationPause(bool pauseStatus) {
    ForEach([&](IAnalyticsProvider& provider) { provider.OnApplicationPause(pauseStatus); });
}

// Keys a and b whose values read 1 and 2 give "[a:1;b:2;]", and an empty dictionary gives "[]".
// Separators inside a key or value are not escaped, so the text is for reading, not for parsing
// back.
std::string AnalyticsService::DescribeParameters(const engine::AnalyticsDictionary& parameters) {
    std::string text = "[";
    for (const auto& [key, value] : parameters)
        text += key + ":" + value.ToText() + ";";
    return text + "]";
}

} // namespace Ostrel::Common
