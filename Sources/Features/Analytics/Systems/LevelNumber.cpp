/*
 * Follows a chain in the meta context: loaded zone, its list's type, the entity for that type, and
 * that entity's highest unlocked level. A break in the chain yields no number.
 */
#include "Sources/Features/Analytics/Systems/LevelNumber.h"

#include "Engine/Core/Log.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Generated/ContextsExtensions.h"

namespace Ostrel {

std::optional<int> AnalyticsLevelNumber(Contexts& contexts, engine::Log& log, std::string_view source) {
    MetaContext& meta = contexts.meta();
    // The component is tested before it is read, and its zone list before the type is taken from
    // it.
    if (!meta.hasLoadedZone() || !meta.loadedZone().zoneList) {
        log.Warning(source, "no zone is loaded; no level event is sent");
        return std::nullopt;
    }
    const LoadedZoneComponent& loaded = meta.loadedZone();
    MetaEntity* track = ContextsExtensions::GetEntityWithZoneList(meta, loaded.zoneList->type);
    if (track == nullptr || !track->hasMaxUnlockedLevel()) {
        log.Warning(source, "the loaded zone's track has no progress entity; no level event is sent");
        return std::nullopt;
    }
    return loaded.zoneList->GetAbsoluteIndexOfLevel(loaded.index, track->maxUnlockedLevel().index);
}

} // namespace Ostrel
