/*
 * Feeds the analytics service from application data. One controller hooks into event creation and
 * sets common properties; the other two send session and application events from Initialize, and
 * those events pass through that hook. The controllers keep references only, so the service, the
 * application info and the selector must outlive them.
 */
#include "Sources/Features/Analytics/Controllers/AnalyticsControllers.h"

#include "Engine/Locale/CompositeFormat.h"
#include "Sources/Features/Analytics/AnalyticsEvents.h"
#include "Sources/Features/Analytics/IAnalyticsService.h"
#include "Sources/Features/Application/AppInfoService.h"
#include "_OstrelCommon/Scripts/ABTests/ABTestSelector.h"

namespace Ostrel {

UserAnalyticsCommonPropertiesController::UserAnalyticsCommonPropertiesController(
    IAnalyticsService& analytics, const AppInfoService& appInfo, const Common::ABTestSelector& selector)
    : _analytics(analytics)
    , _appInfo(appInfo)
    , _selector(selector) {
    // Runs before each event rather than once at start, so a changed session id or cohort reaches
    // the next event.
    _analytics.RegisterOnBeforeEventCreateCallback(
        {this, &UserAnalyticsCommonPropertiesController::OnBeforeEventCreate});
}

UserAnalyticsCommonPropertiesController::~UserAnalyticsCommonPropertiesController() {
    // Must name the same object and method as the registration to match it; a callback left behind
    // would point at a destroyed controller.
    _analytics.UnregisterOnBeforeEventCreateCallback(
        {this, &UserAnalyticsCommonPropertiesController::OnBeforeEventCreate});
}

void UserAnalyticsCommonPropertiesController::OnBeforeEventCreate(const std::string& /*eventName*/) {
    _analytics.SetCommonProperty("session_id", _appInfo.SessionGuid());
    // Year first, so the text sorts in date order.
    _analytics.SetCommonProperty("install_date", engine::FormatValue(_appInfo.InstallDate(), "yyyy-MM-dd"));
    _analytics.SetCommonProperty("install_version", _appInfo.InstallVersion());
    _analytics.SetCommonProperty("ab_test_group", _selector.CurrentCohort());
}

SessionEventsController::SessionEventsController(IAnalyticsService& analytics, AppInfoService& appInfo)
    : _analytics(analytics)
    , _appInfo(appInfo) {
    // Hears only of sessions created from now on; the one already running is covered by
    // Initialize.
    _appInfo.onNewSessionCreated.Add({this, &SessionEventsController::OnNewSession});
}

SessionEventsController::~SessionEventsController() {
    _appInfo.onNewSessionCreated.Remove({this, &SessionEventsController::OnNewSession});
}

void SessionEventsController::Initialize() {
    SendSessionEvents();
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the session event's signature
void SessionEventsController::OnNewSession(std::string /*sessionId*/) {
    SendSessionEvents();
}

void SessionEventsController::SendSessionEvents() {
    // Sent unconditionally and first. A session that passes both checks below gives three events,
    // one that passes neither gives just this one.
    _analytics.CreateEvent(AnalyticsEvents::SessionStart);
    if (_appInfo.IsFirstDailySession())
        _analytics.CreateEvent(AnalyticsEvents::FirstDailySession);
    if (_appInfo.IsFirstWeeklySession())
        _analytics.CreateEvent(AnalyticsEvents::FirstWeeklySession);
}

void AppEventsController::Initialize() {
    // A fresh install takes precedence, so at most one of the two events is sent; a start that is
    // neither sends nothing.
    if (_appInfo.IsFreshInstall()) {
        _analytics.CreateEvent(AnalyticsEvents::AppInstalled);
    } else if (_appInfo.IsAppUpdated()) {
        _analytics.CreateEvent(AnalyticsEvents::AppUpdated,
                               AnalyticsParameters{{"prev_app_version", _appInfo.LastVersion()},
                                                   {"new_app_version", _appInfo.CurrentVersion()}});
    }
}

} // namespace Ostrel
