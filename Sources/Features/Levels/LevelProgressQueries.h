// How far the player has come on a track, as the menu's locks and the
// tutorials count it.
#pragma once

#include "Sources/Features/Levels/ZoneListType.h"
#include "Sources/Generated/Meta/MetaContext.h"

#include <optional>

namespace Ostrel {

// The 1-based number over its track of the highest unlocked level of the
// track `type`; none while the track has no entity or no progress yet.
std::optional<int> MaxUnlockedAbsoluteLevel(MetaContext& meta, ZoneListType type);

} // namespace Ostrel
