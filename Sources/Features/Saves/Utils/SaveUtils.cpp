/*
 * Converts between the C library's calendar time and DateTimeOffset, and writes version and date
 * stamps into a save.
 */
#include "Sources/Features/Saves/Utils/SaveUtils.h"

#include <ctime>

namespace Ostrel::SaveUtils {

void SetSaveCreationInfo(ISave& save, std::string_view applicationVersion, const DateTimeOffset& now) {
    // The version text is parsed before any setter runs, so text that throws leaves the save
    // unchanged.
    save.CreationVersion(Version::FromString(applicationVersion));
    save.CreationDateTime(now);
}

void UpdateLastModificationMetaData(ISave& save, std::string_view applicationVersion,
                                    const DateTimeOffset& now) {
    save.LastModificationVersion(Version::FromString(applicationVersion));
    save.LastModificationDateTime(now);
}

DateTimeOffset LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0. A leap second, reported as 60, becomes 59.
    // The offset comes in seconds: 19800 gives 330 minutes.
    return DateTimeOffset::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                     local.tm_min, local.tm_sec < 60 ? local.tm_sec : 59,
                                     static_cast<int>(local.tm_gmtoff / 60));
}

int LocalOffsetMinutesAt(const DateTimeOffset& localTime) {
    std::tm local{};
    local.tm_year = localTime.Year() - 1900;
    local.tm_mon = localTime.Month() - 1;
    local.tm_mday = localTime.Day();
    local.tm_hour = localTime.Hour();
    local.tm_min = localTime.Minute();
    local.tm_sec = localTime.Second();
    local.tm_isdst = -1; // let the time zone decide whether summer time applies
    if (std::mktime(&local) == static_cast<std::time_t>(-1)) {
        return 0;
    }
    // mktime has filled in the offset valid at that date, summer time included: 7200 seconds give
    // 120 minutes.
    return static_cast<int>(local.tm_gmtoff / 60);
}

// For 7 March 2024, 09:05:00 the name is "2024-3-7-9-5-0", so names do not sort by date as text.
std::string CreateSaveName(const DateTimeOffset& dateTime) {
    return std::to_string(dateTime.Year()) + "-" + std::to_string(dateTime.Month()) + "-" +
           std::to_string(dateTime.Day()) + "-" + std::to_string(dateTime.Hour()) + "-" +
           std::to_string(dateTime.Minute()) + "-" + std::to_string(dateTime.Second());
}

} // namespace Ostrel::SaveUtils
