/*
 * Decides whether a feature is available by comparing the level in its config row with the
 * player's furthest progress on the loaded zone's track. Progress is looked up in the meta context
 * on each call, so answers follow the components without any refresh. The config must be set
 * through injection first; until then no feature has a row.
 */
#include "Sources/Features/UnlockableFeatures/Services/UnlockableFeatureService.h"

#include "Engine/Di/DiContainer.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Levels/LevelTypes.h"
#include "Sources/Generated/ContextsExtensions.h"

namespace Ostrel {

void UnlockableFeatureService::Inject(engine::InjectContext& context) {
    Init(context.Resolve<UnlockableFeaturesConfig>());
}

bool UnlockableFeatureService::IsFeatureUnlocked(UnlockableFeatureType type) const {
    if (type == UnlockableFeatureType::Empty)
        return true;
    MetaContext& meta = _contexts.meta();
    if (!meta.hasLoadedZone() || !meta.loadedZone().zoneList)
        return false;
    // A dummy zone list unlocks every feature, whatever the progress or the config says.
    if (meta.loadedZone().zoneList->isDummy)
        return true;
    const std::optional<int> progress = GetProgress();
    const UnlockableFeature* row = _config ? _config->GetItem(type) : nullptr;
    // Missing progress or a missing row means locked. With a row level of 5, progress 4 is locked
    // and 5 is unlocked.
    return progress && row != nullptr && *progress >= row->level;
}

std::optional<int> UnlockableFeatureService::GetProgress() const {
    MetaContext& meta = _contexts.meta();
    if (!meta.hasLoadedZone() || !meta.loadedZone().zoneList)
        return std::nullopt;
    // Progress is stored on the entity of the zone list's type, not on the loaded zone, so
    // replaying an earlier zone does not lower it.
    MetaEntity* entity = ContextsExtensions::GetEntityWithZoneList(meta, meta.loadedZone().zoneList->type);
    if (entity == nullptr || !entity->hasMaxUnlockedZone() || !entity->hasMaxUnlockedLevel())
        return std::nullopt;
    return entity->zoneList().value->GetAbsoluteIndexOfLevel(entity->maxUnlockedZone().index,
                                                             entity->maxUnlockedLevel().index);
}

int UnlockableFeatureService::GetFeatureUnlockLevel(UnlockableFeatureType type) const {
    const UnlockableFeature* row = _config ? _config->GetItem(type) : nullptr;
    return row ? row->level : 0;
}

} // namespace Ostrel
