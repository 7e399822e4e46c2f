/*
 * Maintains a set of entity ids from trigger reports and publishes it as a component on the
 * detector's own entity. It overrides the creation step of the base class, so enter and exit
 * reports edit the set and the result is null in every case. The component and this object share
 * one set, so a holder of the pointer sees edits at once.
 */
#include "Sources/Features/Physics/Views/EntitiesInsideTriggerDetector.h"

#include "Sources/Core/Ecs/Contexts.h"

namespace Ostrel {

void EntitiesInsideTriggerDetector::OnEntityCreated(Contexts& contexts, SceneObjectEntity& goe) {
    // The base has to store the entity first, or ThisEntity would return null below.
    CollisionEventsDetector::OnEntityCreated(contexts, goe);
    GameEntity* self = ThisEntity();
    if (self == nullptr)
        return;
    // Every creation (also after the pool hands the object out again) starts a new set.
    _collectedEntities = std::make_shared<std::unordered_set<int>>();
    _collectedEntities->reserve(kInitialCapacity);
    self->ReplaceEntitiesInsideTrigger(_collectedEntities);
}

InputEntity* EntitiesInsideTriggerDetector::CreateTriggerEvent(engine::Collider& other,
                                                               CollisionEventType type) {
    GameEntity* self = ThisEntity();
    if (_collectedEntities == nullptr || self == nullptr)
        return nullptr;
    GameEntity* entity = EntityOf(&other);
    if (entity == nullptr || !entity->hasEntityId())
        return nullptr;
    const int id = entity->entityId().value;
    switch (type) {
    case CollisionEventType::Exit:
        // Nothing erased means the id was never collected, so no replacement is signalled. The
        // filter is not asked on exit, so an entity that stopped matching while inside can still
        // leave.
        if (_collectedEntities->erase(id) == 0)
            return nullptr;
        break;
    case CollisionEventType::Stay:
        return nullptr;
    case CollisionEventType::Enter:
        // A repeated enter, as from an entity with several colliders, adds nothing and signals
        // nothing.
        if (_collectedEntities->contains(id) || !FilterEntity(*entity))
            return nullptr;
        _collectedEntities->insert(id);
        break;
    }
    // The same set again, so that the change is seen as a replacement.
    self->ReplaceEntitiesInsideTrigger(_collectedEntities);
    return nullptr;
}

bool EntitiesInsideTriggerDetector::FilterEntity(GameEntity& /*entity*/) {
    return true;
}

} // namespace Ostrel
