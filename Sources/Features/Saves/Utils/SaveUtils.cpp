#include "Sources/Features/Saves/Utils/SaveUtils.h"

namespace Ostrel::SaveUtils {

void SetSaveCreationInfo(ISave& save, std::string_view applicationVersion, const DateTimeOffset& now) {
    save.CreationVersion(Version::FromString(applicationVersion));
    save.CreationDateTime(now);
}

void UpdateLastModificationMetaData(ISave& save, std::string_view applicationVersion,
                                    const DateTimeOffset& now) {
    save.LastModificationVersion(Version::FromString(applicationVersion));
    save.LastModificationDateTime(now);
}

std::string CreateSaveName(const DateTimeOffset& dateTime) {
    return std::to_string(dateTime.Year()) + "-" + std::to_string(dateTime.Month()) + "-" +
           std::to_string(dateTime.Day()) + "-" + std::to_string(dateTime.Hour()) + "-" +
           std::to_string(dateTime.Minute()) + "-" + std::to_string(dateTime.Second());
}

} // namespace Ostrel::SaveUtils
