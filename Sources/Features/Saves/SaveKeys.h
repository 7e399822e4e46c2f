/*
 * Holds the texts under which values are filed in a save: constants for single values, functions
 * where the key depends on a zone list, zone or level. A value is found again only under the exact
 * text it was written with, so editing one here leaves the values in existing saves unread.
 */
#pragma once

#include "Sources/Features/Levels/ZoneListType.h"

#include <string>

namespace Ostrel::SaveKeys {

// The key constants keep the names the game's design gives them.
// NOLINTBEGIN(readability-identifier-naming)
inline constexpr const char* saveVersion = "osl.saveVersion";
inline constexpr const char* debugCohort = "osl.debugCohort";
inline constexpr const char* music = "osl.music";
inline constexpr const char* sfx = "osl.sfx";
inline constexpr const char* musicVolume = "osl.musicVolume";
inline constexpr const char* sfxVolume = "osl.sfxVolume";
inline constexpr const char* haptic = "osl.haptic";
inline constexpr const char* quality = "osl.quality";
inline constexpr const char* energySaveMode = "osl.energySaveMode";
inline constexpr const char* proMotion = "osl.proMotion";
// Ends in its separator, so a name joined to it needs no dot of its own.
inline constexpr const char* tutorialPrefix = "osl.tutorial.";
inline constexpr const char* resourcePrefix = "osl.resource.";
inline constexpr const char* upgradeLevel = "osl.upgradeLevel";
inline constexpr const char* simpleHealthLevel = "osl.simpleHealthLevel";
inline constexpr const char* simpleDamageLevel = "osl.simpleDamageLevel";
inline constexpr const char* simpleAttackSpeedLevel = "osl.simpleAttackSpeedLevel";
// Unlike the other level keys here it ends in an underscore, so text joined to it needs no
// separator.
inline constexpr const char* unitUpgradeLevel = "osl.unitUpgradeLevel_";
inline constexpr const char* waveIndex = "osl.waveIndex";
// NOLINTEND(readability-identifier-naming)

// "osl.zoneList.<type name>.maxUnlockedZone"
std::string GetMaxUnlockedZoneKey(ZoneListType type);
// "osl.zoneList.<type name>.maxUnlockedLevel"
std::string GetMaxUnlockedLevelKey(ZoneListType type);
// "osl.level.<type name>.zone-<zone index>.level-<level index>.stars"
std::string GetStarsKey(ZoneListType type, int zoneIndex, int levelIndex);

} // namespace Ostrel::SaveKeys
