#pragma once

#include "Sources/Features/Physics/Systems/Abstract/ContactReactiveSystem.h"

namespace Ostrel {

// The base of systems that act on trigger events of one type (see
// ContactReactiveSystem for what every event passes first). A concrete system
// brings the base's Execute overloads back into view with a using-declaration
// beside its own per-event Execute.
class TriggerReactiveSystem : public ContactReactiveSystem<TriggerEvents> {
public:
    using ContactReactiveSystem::Execute;

protected:
    TriggerReactiveSystem(Contexts& contexts, CollisionEventType eventType)
        : ContactReactiveSystem(contexts, eventType) {}

    virtual bool FilterDetectorEntity(GameEntity& entity) = 0;
    virtual bool FilterTriggerEntity(GameEntity& entity) = 0;
    virtual void Execute(InputEntity& triggerDataEntity, GameEntity& detectorEntity,
                         GameEntity& triggerEntity) = 0;

private:
    bool FilterDetector(GameEntity& entity) final { return FilterDetectorEntity(entity); }
    bool FilterOther(GameEntity& entity) final { return FilterTriggerEntity(entity); }
    void ExecuteEvent(InputEntity& event, GameEntity& detector, GameEntity& other) final {
        Execute(event, detector, other);
    }
};

} // namespace Ostrel
