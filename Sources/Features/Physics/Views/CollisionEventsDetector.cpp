/*
 * Translates physics contact callbacks into event entities in the input context. The enter, stay
 * and exit callbacks all go through CreateTriggerEvent or CreateCollisionEvent, which need a live
 * entity on both sides before they create anything. The detector's own side is set by
 * OnEntityCreated and cleared by OnEntityDestroyed, while the other side is looked up afresh for
 * each report. Since the two create methods are virtual, a subclass can change what a report leads
 * to without touching the callbacks.
 */
#include "Sources/Features/Physics/Views/CollisionEventsDetector.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/Collision.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/SceneObjectEntity/SceneObjectEntity.h"

#include <memory>

namespace Ostrel {

// The creation index is remembered along with the pointer so that ThisEntity can later tell
// whether the pointer still means the same entity.
void CollisionEventsDetector::OnEntityCreated(Contexts& contexts, SceneObjectEntity& goe) {
    _contexts = &contexts;
    _thisEntity = goe.entity();
    _thisCreationIndex = _thisEntity != nullptr ? _thisEntity->creationIndex() : -1;
}

void CollisionEventsDetector::OnEntityDestroyed(Contexts& /*contexts*/, SceneObjectEntity& /*goe*/) {
    _thisEntity = nullptr;
    _contexts = nullptr;
    _thisCreationIndex = -1;
}

// The enabled check alone would accept the same entity object after it had been created anew; its
// different creation index gives it away.
GameEntity* CollisionEventsDetector::ThisEntity() const {
    if (_thisEntity == nullptr || _contexts == nullptr || !_thisEntity->isEnabled() ||
        _thisEntity->creationIndex() != _thisCreationIndex)
        return nullptr;
    return _thisEntity;
}

bool CollisionEventsDetector::TryGetSceneObjectEntity(const engine::Collider* collider,
                                                      SceneObjectEntity*& sceneObjectEntity) {
    sceneObjectEntity = nullptr;
    if (collider == nullptr)
        return false;
    // Searching upwards lets a collider on a child object count for the entity whose bridge sits
    // higher in the hierarchy.
    sceneObjectEntity = collider->gameObject().GetComponentInParent<SceneObjectEntity>(true);
    return sceneObjectEntity != nullptr;
}

// Null covers a missing collider, no bridge above it, and a bridge that has no entity at this
// moment.
GameEntity* CollisionEventsDetector::EntityOf(const engine::Collider* other) {
    SceneObjectEntity* found = nullptr;
    if (!TryGetSceneObjectEntity(other, found))
        return nullptr;
    return found->entity();
}

// Both sides are checked before CreateEntity, so a report that fails leaves no empty event entity
// behind. The creation indices go in beside the pointers, so a reader can check that each pointer
// still means the entity that was touched.
InputEntity* CollisionEventsDetector::CreateTriggerEvent(engine::Collider& other, CollisionEventType type) {
    GameEntity* self = ThisEntity();
    if (self == nullptr)
        return nullptr;
    GameEntity* otherEntity = EntityOf(&other);
    if (otherEntity == nullptr)
        return nullptr;
    InputEntity* event = _contexts->input().CreateEntity();
    event->AddTrigger(self, otherEntity, type, self->creationIndex(), otherEntity->creationIndex());
    return event;
}

InputEntity* CollisionEventsDetector::CreateCollisionEvent(const engine::Collision& collision,
                                                           CollisionEventType type) {
    GameEntity* self = ThisEntity();
    if (self == nullptr)
        return nullptr;
    GameEntity* otherEntity = EntityOf(collision.collider.Get());
    if (otherEntity == nullptr)
        return nullptr;
    InputEntity* event = _contexts->input().CreateEntity();
    // The event outlives this callback, so it gets its own shared copy of the collision rather
    // than a reference to the caller's.
    event->AddCollision(self, otherEntity, type, std::make_shared<engine::Collision>(collision),
                        self->creationIndex(), otherEntity->creationIndex());
    return event;
}

void CollisionEventsDetector::OnTriggerEnter(engine::Collider& other) {
    CreateTriggerEvent(other, CollisionEventType::Enter);
}

void CollisionEventsDetector::OnTriggerStay(engine::Collider& other) {
    // The flag is tested here and not in CreateTriggerEvent, so a direct call with Stay still
    // makes an event.
    if (detectStayEvents)
        CreateTriggerEvent(other, CollisionEventType::Stay);
}

void CollisionEventsDetector::OnTriggerExit(engine::Collider& other) {
    CreateTriggerEvent(other, CollisionEventType::Exit);
}

void CollisionEventsDetector::OnCollisionEnter(const engine::Collision& collision) {
    CreateCollisionEvent(collision, CollisionEventType::Enter);
}

void CollisionEventsDetector::OnCollisionStay(const engine::Collision& collision) {
    if (detectStayEvents)
        CreateCollisionEvent(collision, CollisionEventType::Stay);
}

void CollisionEventsDetector::OnCollisionExit(const engine::Collision& collision) {
    CreateCollisionEvent(collision, CollisionEventType::Exit);
}

} // namespace Ostrel
