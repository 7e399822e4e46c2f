/*
 * Collects input entities that gain a Collision component, keeps those of one event type whose two
 * named entities are still live and accepted by the subclass, and hands each to the subclass's own
 * Execute. Liveness is tested both when filtering and just before the hand-over.
 */
#include "Sources/Features/Physics/Systems/Abstract/CollisionReactiveSystem.h"

#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Physics/Systems/Abstract/ContactEventEntities.h"
#include "Sources/Generated/Input/InputMatcher.h"

namespace Ostrel {

CollisionReactiveSystem::CollisionReactiveSystem(Contexts& contexts, CollisionEventType eventType)
    : ReactiveSystem(contexts.input())
    , _contexts(contexts)
    , _eventType(eventType) {}

std::unique_ptr<ecs::Collector<InputEntity>>
CollisionReactiveSystem::GetTrigger(ecs::Context<InputEntity>& context) {
    return context.CreateCollector(InputMatcher::Collision(), ecs::GroupEvent::Added);
}

// Reads the component without testing for it, so callers check hasCollision() first. An event that
// recorded index 7 fails once its pooled entity carries index 12.
bool CollisionReactiveSystem::NamesLiveEntities(const InputEntity& entity) {
    const auto& collision = entity.collision();
    return IsNamedEntity(collision.detectorEntity, collision.detectorCreationIndex) &&
           IsNamedEntity(collision.colliderEntity, collision.colliderCreationIndex);
}

// The order matters: the component is tested before it is read, and liveness before the entity
// pointers are dereferenced for the two filters.
bool CollisionReactiveSystem::Filter(InputEntity& entity) {
    return entity.hasCollision() && entity.collision().eventType == _eventType && NamesLiveEntities(entity) &&
           FilterDetectorEntity(*entity.collision().detectorEntity) &&
           FilterColliderEntity(*entity.collision().colliderEntity);
}

void CollisionReactiveSystem::Execute(const std::vector<InputEntity*>& entities) {
    for (InputEntity* entity : entities) {
        // An earlier event of the batch may have ended an entity this one names.
        if (!entity->hasCollision() || !NamesLiveEntities(*entity))
            continue;
        // The filters are not asked again here, so an entity changed by an earlier event still
        // arrives as long as it is live.
        Execute(*entity, *entity->collision().detectorEntity, *entity->collision().colliderEntity);
    }
}

} // namespace Ostrel
