/*
 * Does for Trigger components what the collision base does for Collision: gathers newly added
 * events, keeps one event type, drops those whose entities are gone or reused, and passes the rest
 * to the subclass with the detector and trigger entities.
 */
#include "Sources/Features/Physics/Systems/Abstract/TriggerReactiveSystem.h"

#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Physics/Systems/Abstract/ContactEventEntities.h"
#include "Sources/Generated/Input/InputMatcher.h"

namespace Ostrel {

TriggerReactiveSystem::TriggerReactiveSystem(Contexts& contexts, CollisionEventType eventType)
    : ReactiveSystem(contexts.input())
    , _contexts(contexts)
    , _eventType(eventType) {}

std::unique_ptr<ecs::Collector<InputEntity>>
TriggerReactiveSystem::GetTrigger(ecs::Context<InputEntity>& context) {
    // Only the adding of a Trigger is collected, so its removal wakes nothing.
    return context.CreateCollector(InputMatcher::Trigger(), ecs::GroupEvent::Added);
}

// Both entities must pass, since the subclass receives both as references. Callers check
// hasTrigger() first, because the component is read here untested.
bool TriggerReactiveSystem::NamesLiveEntities(const InputEntity& entity) {
    const auto& trigger = entity.trigger();
    return IsNamedEntity(trigger.detectorEntity, trigger.detectorCreationIndex) &&
           IsNamedEntity(trigger.triggerEntity, trigger.triggerCreationIndex);
}

// The subclass filters come last, so they see live entities only, and the trigger filter is not
// asked once the detector filter has refused.
bool TriggerReactiveSystem::Filter(InputEntity& entity) {
    return entity.hasTrigger() && entity.trigger().eventType == _eventType && NamesLiveEntities(entity) &&
           FilterDetectorEntity(*entity.trigger().detectorEntity) &&
           FilterTriggerEntity(*entity.trigger().triggerEntity);
}

void TriggerReactiveSystem::Execute(const std::vector<InputEntity*>& entities) {
    for (InputEntity* entity : entities) {
        // An earlier event of the batch may have ended an entity this one names.
        if (!entity->hasTrigger() || !NamesLiveEntities(*entity))
            continue;
        Execute(*entity, *entity->trigger().detectorEntity, *entity->trigger().triggerEntity);
    }
}

} // namespace Ostrel
