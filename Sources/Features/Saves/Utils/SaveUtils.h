#pragma once

#include "Sources/Features/Saves/Data/ISave.h"

#include <string>
#include <string_view>

namespace Ostrel::SaveUtils {

// Stamps the creation version and date. The caller passes the application's
// version text and the current local date-time, so the stamp does not read
// any clock of its own. Throws std::invalid_argument when the version text
// has no MAJOR.MINOR.PATCH.
void SetSaveCreationInfo(ISave& save, std::string_view applicationVersion, const DateTimeOffset& now);

// The same for the last-modification version and date.
void UpdateLastModificationMetaData(ISave& save, std::string_view applicationVersion,
                                    const DateTimeOffset& now);

// The device's current local date-time with its UTC offset, to the second.
DateTimeOffset LocalNow();

// The device's offset from UTC, in minutes, at the given local date and time
// (its offset field is ignored); 0 when the time zone cannot tell.
int LocalOffsetMinutesAt(const DateTimeOffset& localTime);

// "year-month-day-hour-minute-second" in decimal without leading zeros.
std::string CreateSaveName(const DateTimeOffset& dateTime);

} // namespace Ostrel::SaveUtils
