/*
 * Turns the furthest unlocked position stored on a track's entity into one number over the track,
 * or nothing when a needed component is absent.
 */
#include "Sources/Features/Levels/LevelProgressQueries.h"

#include "Sources/Features/Levels/LevelTypes.h"
#include "Sources/Generated/ContextsExtensions.h"

namespace Ostrel {

std::optional<int> MaxUnlockedAbsoluteLevel(MetaContext& meta, ZoneListType type) {
    MetaEntity* track = ContextsExtensions::GetEntityWithZoneList(meta, type);
    if (track == nullptr || !track->hasMaxUnlockedLevel() || !track->hasMaxUnlockedZone() ||
        !track->hasZoneList() || !track->zoneList().value)
        return std::nullopt;
    // With zones of 3 and 2 levels, zone 1 level 0 gives 4.
    return track->zoneList().value->GetAbsoluteIndexOfLevel(track->maxUnlockedZone().index,
                                                            track->maxUnlockedLevel().index);
}

} // namespace Ostrel
