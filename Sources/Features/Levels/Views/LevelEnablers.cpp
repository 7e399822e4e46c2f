/*
 * Shows or hides objects according to the loaded level or zone. Each enabler registers a listener
 * on the meta context in Init, applies the current state once by hand, and from then on follows
 * the events until OnDestroy removes the listener. Both paths end in UpdateState of the
 * MonoEnabler base.
 */
#include "Sources/Features/Levels/Views/LevelEnablers.h"

#include "Engine/Assets/FieldTable.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Scene/SceneFields.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Levels/Services/LevelService.h"

#include <algorithm>

namespace Ostrel {

// EnableOnLevel

void EnableOnLevel::DescribeFields(engine::FieldTable<EnableOnLevel>& fields) {
    fields.Inherit<MonoEnabler>();
    fields.Add("levelNumber", &EnableOnLevel::levelNumber, "Shown from this absolute level number on");
}

void EnableOnLevel::Inject(engine::InjectContext& context) {
    // The base is injected before Init, because Init already calls UpdateState.
    InjectEnabler(context);
    Init(context.Resolve<Contexts>(), context.Resolve<LevelService>());
}

void EnableOnLevel::Init(Contexts& contexts, LevelService& levelService) {
    _contexts = &contexts;
    _levelService = &levelService;
    // The listener reports later loads only, so a level that is already present is evaluated right
    // below; otherwise a view created after the load would keep its initial state.
    _listener.Create(contexts.meta()).AddAnyLoadedLevelListener(static_cast<IAnyLoadedLevelListener*>(this));
    MetaContext& meta = contexts.meta();
    if (meta.hasLoadedLevel() && meta.hasLoadedZone())
        UpdateForLevel(meta.loadedLevel().value);
    else
        UpdateState(false);
}

void EnableOnLevel::OnAnyLoadedLevel(MetaEntity* /*entity*/, const std::shared_ptr<LevelConfig>& value,
                                     int /*index*/) {
    UpdateForLevel(value);
}

// Takes the level from the caller but the zone from the context, so the loaded zone must already
// belong to that level when it is announced.
void EnableOnLevel::UpdateForLevel(const std::shared_ptr<LevelConfig>& level) {
    MetaContext& meta = _contexts->meta();
    // A standalone level has no zone to number it in.
    if (!meta.hasLoadedZone() || !meta.loadedZone().zoneList || !meta.loadedZone().value) {
        UpdateState(false);
        return;
    }
    const LevelDescriptor descriptor =
        LevelDescriptor::FromConfigs(meta.loadedZone().zoneList, meta.loadedZone().value, level);
    // The limit is inclusive: with levelNumber 5, an absolute index of 4 hides the object, while 5
    // and above show it.
    UpdateState(_levelService->GetAbsoluteLevelIndex(descriptor) >= levelNumber);
}

// The listener goes before the base is torn down, so no event can reach a half-destroyed enabler.
void EnableOnLevel::OnDestroy() {
    _listener.Destroy();
    MonoEnabler::OnDestroy();
}

// EnableOnZone

void EnableOnZone::DescribeFields(engine::FieldTable<EnableOnZone>& fields) {
    fields.Inherit<MonoEnabler>();
    fields.Add("zones", &EnableOnZone::zones, "Shown while one of these zones is loaded");
}

void EnableOnZone::Inject(engine::InjectContext& context) {
    InjectEnabler(context);
    Init(context.Resolve<Contexts>());
}

void EnableOnZone::Init(Contexts& contexts) {
    _listener.Create(contexts.meta()).AddAnyLoadedZoneListener(static_cast<IAnyLoadedZoneListener*>(this));
    MetaContext& meta = contexts.meta();
    // Feeds the present zone through the event handler, so that start-up and later changes follow
    // the same rule.
    if (meta.hasLoadedZone())
        OnAnyLoadedZone(meta.loadedZoneEntity(), meta.loadedZone().value, meta.loadedZone().index,
                        meta.loadedZone().zoneList);
    else
        UpdateState(false);
}

void EnableOnZone::OnAnyLoadedZone(MetaEntity* /*entity*/, const std::shared_ptr<ZoneConfig>& value,
                                   int /*index*/, const std::shared_ptr<ZoneList>& /*zoneList*/) {
    // Compares shared pointers, so a zone matches only if it is the very same object, not one with
    // equal contents. A null zone hides the object even if the list holds a null entry, and an
    // empty list hides it for every zone.
    UpdateState(value != nullptr && std::find(zones.begin(), zones.end(), value) != zones.end());
}

void EnableOnZone::OnDestroy() {
    _listener.Destroy();
    MonoEnabler::OnDestroy();
}

} // namespace Ostrel
