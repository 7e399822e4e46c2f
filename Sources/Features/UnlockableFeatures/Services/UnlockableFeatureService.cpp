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
    const auto& zoneList = meta.loadedZone().zoneList;
    if (zoneList->isDummy)
        return true;
    MetaEntity* entity = ContextsExtensions::GetEntityWithZoneList(meta, zoneList->type);
    if (entity == nullptr || !entity->hasMaxUnlockedZone() || !entity->hasMaxUnlockedLevel())
        return false;
    const UnlockableFeature* row = _config ? _config->GetItem(type) : nullptr;
    if (row == nullptr)
        return false;
    const int progress = entity->zoneList().value->GetAbsoluteIndexOfLevel(entity->maxUnlockedZone().index,
                                                                           entity->maxUnlockedLevel().index);
    return progress >= row->level;
}

int UnlockableFeatureService::GetFeatureUnlockLevel(UnlockableFeatureType type) const {
    const UnlockableFeature* row = _config ? _config->GetItem(type) : nullptr;
    return row ? row->level : 0;
}

} // namespace Ostrel
