/*
 * Reads the system time and converts it to a DateTime in the local time zone.
 */
#include "Engine/Device/LocalClock.h"

#include <ctime>

namespace engine {

DateTime LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0, and may report a leap second as 60, which
    // becomes 59 here.
    return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                               local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec);
}

} // namespace engine
