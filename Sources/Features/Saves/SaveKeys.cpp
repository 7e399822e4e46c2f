/*
 * Joins fixed text with the name ToString gives the type and the indices as passed, so a change in
 * ToString's result cuts off progress already saved under the old keys.
 */
#include "Sources/Features/Saves/SaveKeys.h"

namespace Ostrel::SaveKeys {

std::string GetMaxUnlockedZoneKey(ZoneListType type) {
    return "osl.zoneList." + std::string(ToString(type)) + ".maxUnlockedZone";
}

std::string GetMaxUnlockedLevelKey(ZoneListType type) {
    return "osl.zoneList." + std::string(ToString(type)) + ".maxUnlockedLevel";
}

std::string GetStarsKey(ZoneListType type, int zoneIndex, int levelIndex) {
    return "osl.level." + std::string(ToString(type)) + ".zone-" + std::to_string(zoneIndex) + ".level-" +
           std::to_string(levelIndex) + ".stars";
}

} // namespace Ostrel::SaveKeys
