#pragma once

#include "Engine/Ecs/ReactiveSystem.h"
#include "Sources/Features/Physics/PhysicsTypes.h"
#include "Sources/Generated/Game/GameEntity.h"
#include "Sources/Generated/Input/InputEntity.h"

#include <memory>
#include <vector>

class Contexts;

namespace Ostrel {

// The base of systems that act on trigger events of one type. Each event is
// handed on once, and only while the two entities it names are still the
// ones it named; the filters of a concrete system then choose by detector and
// trigger. Events are never destroyed here (their cleanup is the physics
// feature's). A concrete system brings the base's Execute overloads back
// into view with a using-declaration beside its own per-event Execute.
class TriggerReactiveSystem : public ecs::ReactiveSystem<InputEntity> {
public:
    void Execute() { Run(); }

protected:
    TriggerReactiveSystem(Contexts& contexts, CollisionEventType eventType);

    std::unique_ptr<ecs::Collector<InputEntity>> GetTrigger(ecs::Context<InputEntity>& context) override;
    bool Filter(InputEntity& entity) override;
    void Execute(const std::vector<InputEntity*>& entities) override;

    virtual bool FilterDetectorEntity(GameEntity& entity) = 0;
    virtual bool FilterTriggerEntity(GameEntity& entity) = 0;
    virtual void Execute(InputEntity& triggerDataEntity, GameEntity& detectorEntity,
                         GameEntity& triggerEntity) = 0;

    Contexts& _contexts;
    CollisionEventType _eventType;

private:
    static bool NamesLiveEntities(const InputEntity& entity);
};

} // namespace Ostrel
