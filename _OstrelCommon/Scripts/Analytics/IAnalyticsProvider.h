#pragma once

#include "Engine/Analytics/AnalyticsValue.h"

#include <string>

namespace Ostrel::Common {

// One analytics back end, as the fan-out service drives it.
class IAnalyticsProvider {
public:
    // Virtual so that a provider can be deleted through a pointer to the interface.
    virtual ~IAnalyticsProvider() = default;

    // AnalyticsService does not read it, so two providers with the same Id are both called.
    virtual std::string Id() const = 0;
    virtual void SetGender(const std::string& gender) = 0;
    // Despite the parameter's name, the service passes a calendar year here, such as 1990, and
    // none below 1900.
    virtual void SetBirthYear(int age) = 0;
    virtual void LogEvent(const std::string& evt) = 0;
    virtual void LogEvent(const std::string& evt, const std::string& paramKey,
                          const std::string& paramValue) = 0;
    virtual void LogEvent(const std::string& evt, const std::string& paramKey, float paramValue) = 0;
    virtual void LogEvent(const std::string& evt, const std::string& paramKey, int paramValue) = 0;
    virtual void LogEvent(const std::string& evt, const engine::AnalyticsDictionary& parameters) = 0;
    // Pass text as a std::string: a bare const char* converts to bool by a standard conversion,
    // which ranks above the conversion to std::string, and would select the bool overload.
    // AnalyticsService makes the std::string itself before it calls.
    virtual void SetPlayerProperty(const std::string& key, const std::string& value, bool setOnce) = 0;
    virtual void SetPlayerProperty(const std::string& key, int value, bool setOnce) = 0;
    virtual void SetPlayerProperty(const std::string& key, float value, bool setOnce) = 0;
    virtual void SetPlayerProperty(const std::string& key, bool value, bool setOnce) = 0;
    // Receives the purchase proof in full, so an implementation should keep the receipt and
    // signature out of its own logs as the service does.
    virtual void LogInAppPurchase(const std::string& evt, const std::string& transId,
                                  const std::string& productId, double price, const std::string& currancyCode,
                                  const std::string& receipt, const std::string& signature) = 0;
    virtual void OnApplicationFocus(bool hasFocus) = 0;
    virtual void OnApplicationPause(bool pauseStatus) = 0;
};

// A provider that does nothing.
class EmptyAnalyticsProvider final : public IAnalyticsProvider {
public:
    // The Id is not empty, so this provider cannot be recognised by a missing name.
    std::string Id() const override { return "emptyProvider"; }
    void SetGender(const std::string&) override {}
    void SetBirthYear(int) override {}
    void LogEvent(const std::string&) override {}
    void LogEvent(const std::string&, const std::string&, const std::string&) override {}
    void LogEvent(const std::string&, const std::string&, float) override {}
    void LogEvent(const std::string&, const std::string&, int) override {}
    void LogEvent(const std::string&, const engine::AnalyticsDictionary&) override {}
    // Outside the provider interface; does nothing either.
    void LogEvent(const std::string&, const std::string&, const engine::AnalyticsValue&) {}
    // Both the value and setOnce are ignored, so nothing can be read back from this provider
    // later.
    void SetPlayerProperty(const std::string&, const std::string&, bool) override {}
    void SetPlayerProperty(const std::string&, int, bool) override {}
    void SetPlayerProperty(const std::string&, float, bool) override {}
    void SetPlayerProperty(const std::string&, bool, bool) override {}
    void LogInAppPurchase(const std::string&, const std::string&, const std::string&, double,
                          const std::string&, const std::string&, const std::string&) override {}
    void OnApplicationFocus(bool) override {}
    void OnApplicationPause(bool) override {}
};

} // namespace Ostrel::Common
