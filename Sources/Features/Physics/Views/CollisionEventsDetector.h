#pragma once

#include "Engine/Assets/Fields.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Physics/ContactListener.h"
#include "Sources/Features/Physics/PhysicsTypes.h"
#include "Sources/Features/SceneObjectEntity/Processors/ISceneObjectEntity.h"

class Contexts;
class GameEntity;
class InputEntity;

namespace engine {
class Collider;
}

namespace Ostrel {

class SceneObjectEntity;

// Turns the contact reports of its object's colliders (or of the colliders of
// the body on its object) into events of the input context naming the two
// game entities, while its own entity exists. Stay reports make events only
// with detectStayEvents.
class CollisionEventsDetector : public engine::Cloneable<CollisionEventsDetector, engine::Behaviour>,
                                public ISceneObjectEntity,
                                public engine::IContactListener {
public:
    CollisionEventsDetector() = default;
    // A copy keeps the editor data only; its entity comes with the copy's bridge.
    CollisionEventsDetector(const CollisionEventsDetector& other)
        : Cloneable(other)
        , detectStayEvents(other.detectStayEvents) {}

    bool detectStayEvents = false;

    void OnEntityCreated(Contexts& contexts, SceneObjectEntity& goe) override;
    void OnEntityDestroyed(Contexts& contexts, SceneObjectEntity& goe) override;
    // The event made, or null when there is no event to make.
    virtual InputEntity* CreateTriggerEvent(engine::Collider& other, CollisionEventType type);
    virtual InputEntity* CreateCollisionEvent(const engine::Collision& collision, CollisionEventType type);

    // The bridge on the collider's object or on its nearest ancestor that has one.
    static bool TryGetSceneObjectEntity(const engine::Collider* collider,
                                        SceneObjectEntity*& sceneObjectEntity);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

    static void DescribeFields(engine::FieldTable<CollisionEventsDetector>& fields) {
        fields.Add("detectStayEvents", &CollisionEventsDetector::detectStayEvents,
                   "One event per fixed step while a pair keeps touching");
    }

protected:
    // The detector's entity while it is the one it was given; null otherwise
    // (also once something else destroyed it).
    GameEntity* ThisEntity() const;
    // The game entity of the other side's bridge at this moment, or null.
    static GameEntity* EntityOf(const engine::Collider* other);

    GameEntity* _thisEntity = nullptr;
    Contexts* _contexts = nullptr;

private:
    int _thisCreationIndex = -1;
};

} // namespace Ostrel
