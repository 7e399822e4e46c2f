/*
 * Works out installation and session facts by comparing what the device store holds from earlier
 * runs with the present run, then writes the new values back. The constructor drives everything in
 * a fixed order, because several checks read a key that a later step overwrites. After that the
 * getters serve cached members, and the store is touched again only when a quit or restart records
 * the session's end. The next start reads that record to judge whether this session ended
 * properly.
 */
#include "Sources/Features/Application/AppInfoService.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Device/Application.h"
#include "Engine/Locale/CompositeFormat.h"
#include "Engine/Storage/DeviceKeyValueStore.h"
#include "_OstrelCommon/Scripts/ApplicationEvents/IApplicationEventService.h"
#include "_OstrelCommon/Scripts/Restart/IGameRestartHost.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace Ostrel {

AppInfoService::AppInfoService(Common::IApplicationEventService& applicationEvents,
                               engine::DeviceKeyValueStore& store, const engine::Application& application,
                               engine::LocalClock clock, engine::Random& random, engine::Log& log,
                               Common::IGameRestartHost* restartHost)
    : _store(store)
    , _application(application)
    , _clock(std::move(clock))
    , _random(random)
    , _log(log) {
    _onQuit = applicationEvents.ApplicationQuit().Subscribe({this, &AppInfoService::SaveLastAppSession});
    if (restartHost != nullptr)
        _onRestart = restartHost->BeforeRestart().Subscribe({this, &AppInfoService::SaveLastAppSession});
    // The version checks must come before SaveCurrentVersionAsLast: once that has written the key,
    // a fresh install would look like an old one and an update would compare the current version
    // with itself.
    CreateNewSession();
    CheckLastVersion();
    CheckFreshInstall();
    CheckAppUpdated();
    SaveCurrentVersionAsLast();
    LoadBuildDateTime();
    _log.Info(kLogSource, "{}", LogAppInfo());
}

const std::string& AppInfoService::CurrentVersion() const {
    return _application.info().version;
}

const engine::ApplicationInfo& AppInfoService::ApplicationInformation() const {
    return _application.info();
}

void AppInfoService::CreateNewSession() {
    // The id is empty during construction, so nothing is saved then and the previous run's end
    // record is still there for CheckSession to compare.
    if (!_sessionGuid.empty())
        SaveLastAppSession();
    _sessionGuid = _random.NewGuid();
    CheckSession();
    onNewSessionCreated.Invoke(_sessionGuid);
}

// A missing key gives the default silently, as on a first start; a key that holds something other
// than a whole number gives it with a warning.
int AppInfoService::ReadCount(const char* key, int defaultValue) const {
    if (!_store.HasKey(key))
        return defaultValue;
    const auto value = _store.FindInt(key);
    if (!value) {
        _log.Warning(kLogSource, "\"{}\" holds no whole number; {} is used", key, defaultValue);
        return defaultValue;
    }
    return *value;
}

void AppInfoService::CheckSession() {
    int sessions = ReadCount(SessionsKey, 0);
    if (sessions < 0) {
        _log.Warning(kLogSource, "\"{}\" holds {}, fewer than none; counting from 0", SessionsKey, sessions);
        sessions = 0;
    }
    // A count at the top of the range stays there instead of wrapping.
    _sessionNumber = sessions == std::numeric_limits<int>::max() ? sessions : sessions + 1;
    _isFirstSession = sessions == 0;
    const int lastSession = ReadCount(LastAppSessionKey, 0);
    // With 5 sessions stored this one is number 6. A last recorded end of 5 gives 5 + 1 < 6,
    // false; an end of 4 gives true, as session 5 never recorded its own. A first start gives 0 +
    // 1 < 1, false. The sum is 64-bit so that a stored maximum cannot overflow.
    _hasLastSessionPossiblyCrashed = static_cast<std::int64_t>(lastSession) + 1 < _sessionNumber;
    _store.SetInt(SessionsKey, _sessionNumber);
    Flush();
    // One clock reading serves both checks, so day and week belong to the same moment even around
    // midnight.
    const engine::DateTime today = _clock.Now();
    CheckFirstDailySession(today);
    CheckFirstWeeklySession(today);
}

void AppInfoService::CheckFirstDailySession(const engine::DateTime& today) {
    const int day = today.DayOfYear();
    // No day has the number -1, so a missing key counts as a new day. The test is for a different
    // day, not a later one, so a clock set back also counts.
    if (day == ReadCount(LastFirstDailySessionKey, -1))
        return;
    _store.SetInt(LastFirstDailySessionKey, day);
    Flush();
    _isFirstDailySession = true;
}

void AppInfoService::CheckFirstWeeklySession(const engine::DateTime& today) {
    const int week = engine::WeekOfYearFromFirstFullWeek(today, engine::DayOfWeek::Monday);
    if (week == ReadCount(LastFirstWeeklySessionKey, -1))
        return;
    _store.SetInt(LastFirstWeeklySessionKey, week);
    Flush();
    _isFirstWeeklySession = true;
}

void AppInfoService::CheckLastVersion() {
    // The default hides whether the key exists, so the next two checks ask the store for the key
    // itself.
    _lastVersion = _store.GetString(LastAppVersionKey, "0.0.0");
}

void AppInfoService::CheckFreshInstall() {
    _isFreshInstall = !_store.HasKey(LastAppVersionKey);
    // Install date and version are written only on this path, so later updates leave them as they
    // were.
    if (_isFreshInstall) {
        _store.SetString(InstallDateKey, engine::FormatValue(_clock.Now(), "yyyy-MM-dd"));
        _store.SetString(InstallVersionKey, CurrentVersion());
        Flush();
    }
    _installVersion = _store.GetString(InstallVersionKey, "");
    const std::string storedDate = _store.GetString(InstallDateKey, "");
    if (const auto date = engine::ParseExactDate(storedDate)) {
        _installDate = *date;
    } else {
        // Kept as stored: it may be read by a later version that understands it.
        _log.Warning(kLogSource, "the install date \"{}\" is not yyyy-MM-dd; the earliest date is used",
                     storedDate);
        _installDate = engine::DateTime{};
    }
}

void AppInfoService::CheckAppUpdated() {
    // A fresh install has no key and is not an update. Going from 1.2.0 to 1.2.3 compares 10203
    // with 10200 and is one; the same or a lower version is not.
    _isAppUpdated = _store.HasKey(LastAppVersionKey) &&
                    ConvertVersionToInt(CurrentVersion()) > ConvertVersionToInt(_lastVersion);
}

void AppInfoService::SaveCurrentVersionAsLast() {
    _store.SetString(LastAppVersionKey, CurrentVersion());
    Flush();
}

void AppInfoService::LoadBuildDateTime() {
    // The file is read wherever it lies; an address ("://") only changes how.
    const engine::PackagedFiles& files = _application.packagedFiles();
    const std::string path = files.PathOf(BuildDateTimeFileName);
    const auto text = files.ReadText(path);
    // A missing file and unreadable text both end as no date; only the wording of the warning
    // tells them apart.
    const auto parsed = text ? engine::ParseInvariantDateTime(*text) : std::nullopt;
    if (!parsed) {
        _log.Warning(kLogSource, "the build date in {} is {}; the earliest date is used", path,
                     text ? "not a date and time" : "missing");
        _buildDateTime = engine::DateTime{};
        return;
    }
    _buildDateTime = *parsed;
}

// "1.2.3" gives 10000 + 200 + 3 = 10203. Minor and patch must stay below 100 for the order to
// hold: "1.100.0" gives 20000, the same as "2.0.0".
int AppInfoService::ConvertVersionToInt(std::string_view version) const {
    std::int64_t parts[3] = {};
    std::size_t count = 0;
    std::string_view rest = version;
    bool valid = true;
    while (valid) {
        const std::size_t dot = rest.find('.');
        const std::string_view part = rest.substr(0, dot);
        std::uint32_t value = 0;
        const auto parsed = std::from_chars(part.data(), part.data() + part.size(), value);
        // The number must fill its whole part, so "3b" fails although 3 was read. A fourth part
        // fails on the count before it could be written past the array.
        valid =
            count < 3 && !part.empty() && parsed.ec == std::errc() && parsed.ptr == part.data() + part.size();
        if (valid)
            parts[count++] = value;
        // The loop must end before the prefix is cut: npos + 1 wraps to 0, which would remove
        // nothing and read the same part again.
        if (dot == std::string_view::npos)
            break;
        rest.remove_prefix(dot + 1);
    }
    const std::int64_t number = parts[0] * 10000 + parts[1] * 100 + parts[2];
    // Too few parts, as in "1.2", leave the loop as valid and are caught by the count. The 64-bit
    // sum holds even the largest parts, so the range test sees the true number.
    if (!valid || count != 3 || number > std::numeric_limits<int>::max()) {
        _log.Warning(kLogSource, "\"{}\" is not a version of three whole numbers; it counts as 0", version);
        return 0;
    }
    return static_cast<int>(number);
}

// Equal versions give false, and text that is no version takes part as 0.
bool AppInfoService::IsVersionNever(std::string_view a, std::string_view b) const {
    return ConvertVersionToInt(a) > ConvertVersionToInt(b);
}

void AppInfoService::SaveLastAppSession() {
    _store.SetInt(LastAppSessionKey, _sessionNumber);
    Flush();
}

void AppInfoService::Flush() {
    // A failed write is logged and the start goes on; the members already hold this run's values.
    if (const engine::FlushResult result = _store.Flush(); !result)
        _log.Error(kLogSource, "the application counters could not be stored: {}", result.error);
}

std::string AppInfoService::LogAppInfo() const {
    const engine::ApplicationInfo& info = _application.info();
    const auto flag = [](bool value) { return value ? "True" : "False"; };
    // Placeholders pick arguments by position, so a new value needs its number and its place in
    // the list to agree. The split "{" and "9}" join into one placeholder, as adjacent literals
    // are concatenated.
    return engine::FormatComposite(
        "App info log\nProductName={0}\nPlatform={1}\nCompanyName={2}\nCurrentVersion={3}\nLastVersion={4}\n"
        "IsFreshInstall={5}\nIsAppUpdated={6}\nInstallDate={7:yyyy-MM-dd}\nInstallVersion={8}\nSessionGuid={"
        "9}\n"
        "IsFirstSession={10}\nIsFirstDailySession={11}\nIsFirstWeeklySession={12}\nSessionNumber={13}\n"
        "HasLastSessionPossiblyCrashed={14}",
        {info.productName, info.platform, info.companyName, CurrentVersion(), _lastVersion,
         flag(_isFreshInstall), flag(_isAppUpdated), _installDate, _installVersion, _sessionGuid,
         flag(_isFirstSession), flag(_isFirstDailySession), flag(_isFirstWeeklySession), _sessionNumber,
         flag(_hasLastSessionPossiblyCrashed)});
}

} // namespace Ostrel
