#pragma once

#include "Sources/Features/Physics/Systems/Abstract/ContactReactiveSystem.h"

namespace Ostrel {

// The base of systems that act on collision events of one type (see
// ContactReactiveSystem for what every event passes first). A concrete system
// brings the base's Execute overloads back into view with a using-declaration
// beside its own per-event Execute.
class CollisionReactiveSystem : public ContactReactiveSystem<CollisionEvents> {
public:
    using ContactReactiveSystem::Execute;

protected:
    CollisionReactiveSystem(Contexts& contexts, CollisionEventType eventType)
        : ContactReactiveSystem(contexts, eventType) {}

    virtual bool FilterDetectorEntity(GameEntity& entity) = 0;
    virtual bool FilterColliderEntity(GameEntity& entity) = 0;
    virtual void Execute(InputEntity& colliderDataEntity, GameEntity& detectorEntity,
                         GameEntity& colliderEntity) = 0;

private:
    bool FilterDetector(GameEntity& entity) final { return FilterDetectorEntity(entity); }
    bool FilterOther(GameEntity& entity) final { return FilterColliderEntity(entity); }
    void ExecuteEvent(InputEntity& event, GameEntity& detector, GameEntity& other) final {
        Execute(event, detector, other);
    }
};

} // namespace Ostrel
