#pragma once

#include "Engine/Di/Injectable.h"

#include <string>

namespace Ostrel {

class AppInfoService;
class IAnalyticsService;

namespace Common {
class ABTestSelector;
}

// Stamps every custom event with the session id, the install date and
// version, and the AB cohort, set as common properties just before the event
// is created.
class UserAnalyticsCommonPropertiesController {
public:
    UserAnalyticsCommonPropertiesController(IAnalyticsService& analytics, const AppInfoService& appInfo,
                                            const Common::ABTestSelector& selector);
    ~UserAnalyticsCommonPropertiesController();
    UserAnalyticsCommonPropertiesController(const UserAnalyticsCommonPropertiesController&) = delete;
    UserAnalyticsCommonPropertiesController&
    operator=(const UserAnalyticsCommonPropertiesController&) = delete;

private:
    void OnBeforeEventCreate(const std::string& eventName);

    IAnalyticsService& _analytics;
    const AppInfoService& _appInfo;
    const Common::ABTestSelector& _selector;
};

// Sends "session_start_ok", then "first_daily_session" and
// "first_weekly_session" when they apply: once at start, and again for every
// new session the application info creates later.
class SessionEventsController final : public engine::IInitializable {
public:
    SessionEventsController(IAnalyticsService& analytics, AppInfoService& appInfo);
    ~SessionEventsController() override;
    SessionEventsController(const SessionEventsController&) = delete;
    SessionEventsController& operator=(const SessionEventsController&) = delete;

    void Initialize() override;

private:
    void OnNewSession(std::string sessionId);
    void SendSessionEvents();

    IAnalyticsService& _analytics;
    AppInfoService& _appInfo;
};

// Sends "app_installed_ok" on a fresh install, else "app_updated_ok" with the
// previous and the new version when the version grew.
class AppEventsController final : public engine::IInitializable {
public:
    AppEventsController(IAnalyticsService& analytics, const AppInfoService& appInfo)
        : _analytics(analytics)
        , _appInfo(appInfo) {}

    void Initialize() override;

private:
    IAnalyticsService& _analytics;
    const AppInfoService& _appInfo;
};

} // namespace Ostrel
