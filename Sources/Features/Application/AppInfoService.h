#pragma once

#include "Engine/Device/LocalClock.h"
#include "Engine/Locale/DateTime.h"
#include "_OstrelCommon/Scripts/Events/BetterEvent.h"

#include <string>
#include <string_view>

namespace engine {
class Application;
struct ApplicationInfo;
class DeviceKeyValueStore;
class Log;
class Random;
} // namespace engine

namespace Ostrel {

namespace Common {
class IApplicationEventService;
class IGameRestartHost;
} // namespace Common

// What the game knows about its installation and sessions, worked out once
// when the service is made: fresh install or update, install date and
// version, a new session id and number, whether the last session ended
// without recording its end, and whether this is the first session of the
// day and of the week. Counters live in the device store under
// "osl.app_info." keys, each write flushed at once so that they survive a
// crash right after start. A stored value that cannot be read is logged and
// its default used; none stops the start.
class AppInfoService {
public:
    static constexpr std::string_view kLogSource = "AppInfoService";
    // The keys and the file name keep the names the game's design gives them.
    // NOLINTBEGIN(readability-identifier-naming)
    static constexpr const char* LastAppVersionKey = "osl.app_info.last_app_version";
    static constexpr const char* InstallDateKey = "osl.app_info.install_date";
    static constexpr const char* InstallVersionKey = "osl.app_info.install_version";
    static constexpr const char* SessionsKey = "osl.app_info.sessions";
    static constexpr const char* LastAppSessionKey = "osl.app_info.last_app_session";
    static constexpr const char* LastFirstDailySessionKey = "osl.app_info.last_first_daily_session";
    static constexpr const char* LastFirstWeeklySessionKey = "osl.app_info.last_first_weekly_session";
    static constexpr const char* BuildDateTimeFileName = "buildDateTime.txt";
    // NOLINTEND(readability-identifier-naming)

    // Runs the start-up sequence. `restartHost` (optional) lets a restart of
    // the game record this session's end before the scenes go.
    AppInfoService(Common::IApplicationEventService& applicationEvents, engine::DeviceKeyValueStore& store,
                   const engine::Application& application, engine::LocalClock clock, engine::Random& random,
                   engine::Log& log, Common::IGameRestartHost* restartHost = nullptr);
    AppInfoService(const AppInfoService&) = delete;
    AppInfoService& operator=(const AppInfoService&) = delete;

    // Raised with the session id when a session is created.
    Common::BetterEvent<std::string> onNewSessionCreated{10};

    const std::string& CurrentVersion() const;
    // What the platform tells about the running application.
    const engine::ApplicationInfo& ApplicationInformation() const;
    const std::string& LastVersion() const { return _lastVersion; }
    bool IsFreshInstall() const { return _isFreshInstall; }
    bool IsAppUpdated() const { return _isAppUpdated; }
    const engine::DateTime& InstallDate() const { return _installDate; }
    const std::string& InstallVersion() const { return _installVersion; }
    const std::string& SessionGuid() const { return _sessionGuid; }
    bool IsFirstSession() const { return _isFirstSession; }
    bool IsFirstDailySession() const { return _isFirstDailySession; }
    bool IsFirstWeeklySession() const { return _isFirstWeeklySession; }
    int SessionNumber() const { return _sessionNumber; }
    bool HasLastSessionPossiblyCrashed() const { return _hasLastSessionPossiblyCrashed; }
    const engine::DateTime& BuildDateTime() const { return _buildDateTime; }

    // MAJOR.MINOR.PATCH as MAJOR * 10000 + MINOR * 100 + PATCH; any other
    // text (not three whole non-negative numbers, or too large) is 0, logged.
    int ConvertVersionToInt(std::string_view version) const;
    // Version a converts to a greater number than version b.
    bool IsVersionNever(std::string_view a, std::string_view b) const;

    // Records this session's end under "osl.app_info.last_app_session".
    void SaveLastAppSession();
    // The summary of every value, one per line after "App info log".
    std::string LogAppInfo() const;

private:
    void CreateNewSession();
    void CheckSession();
    void CheckFirstDailySession(const engine::DateTime& today);
    void CheckFirstWeeklySession(const engine::DateTime& today);
    void CheckLastVersion();
    void CheckFreshInstall();
    void CheckAppUpdated();
    void SaveCurrentVersionAsLast();
    void LoadBuildDateTime();
    int ReadCount(const char* key, int defaultValue) const;
    void Flush();

    engine::DeviceKeyValueStore& _store;
    const engine::Application& _application;
    engine::LocalClock _clock;
    engine::Random& _random;
    engine::Log& _log;
    Common::BetterEventSubscription<> _onQuit;
    Common::BetterEventSubscription<> _onRestart;
    std::string _lastVersion;
    bool _isFreshInstall = false;
    bool _isAppUpdated = false;
    engine::DateTime _installDate;
    std::string _installVersion;
    std::string _sessionGuid;
    bool _isFirstSession = false;
    bool _isFirstDailySession = false;
    bool _isFirstWeeklySession = false;
    int _sessionNumber = 0;
    bool _hasLastSessionPossiblyCrashed = false;
    engine::DateTime _buildDateTime;
};

} // namespace Ostrel
