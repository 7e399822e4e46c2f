// What the trigger and the collision reactive bases share: which events they
// collect, the checks every event passes and the per-event hand-over.
#pragma once

#include "Engine/Ecs/ReactiveSystem.h"
#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Physics/PhysicsTypes.h"
#include "Sources/Generated/Game/GameEntity.h"
#include "Sources/Generated/Input/InputEntity.h"
#include "Sources/Generated/Input/InputMatcher.h"

#include <memory>
#include <vector>

namespace Ostrel {

// Whether an entity a contact event names is still the one it named: not
// destroyed, and not reused for another entity since (entities are pooled).
inline bool IsNamedEntity(const GameEntity* entity, int creationIndex) {
    return entity != nullptr && entity->isEnabled() && entity->creationIndex() == creationIndex;
}

struct TriggerEvents {
    static const ecs::Matcher<InputEntity>& Matcher() { return InputMatcher::Trigger(); }
    static bool Has(const InputEntity& event) { return event.hasTrigger(); }
    static const TriggerComponent& Record(const InputEntity& event) { return event.trigger(); }
    static GameEntity* Other(const TriggerComponent& record) { return record.triggerEntity; }
    static int OtherCreationIndex(const TriggerComponent& record) { return record.triggerCreationIndex; }
};

struct CollisionEvents {
    static const ecs::Matcher<InputEntity>& Matcher() { return InputMatcher::Collision(); }
    static bool Has(const InputEntity& event) { return event.hasCollision(); }
    static const CollisionComponent& Record(const InputEntity& event) { return event.collision(); }
    static GameEntity* Other(const CollisionComponent& record) { return record.colliderEntity; }
    static int OtherCreationIndex(const CollisionComponent& record) { return record.colliderCreationIndex; }
};

// Each event of the system's type is handed on once, and only while the two
// entities it names are still the ones it named; the two filters then choose
// by detector and by the other entity, in that order. Events are never
// destroyed here (their cleanup is the physics feature's).
template <class Events>
class ContactReactiveSystem : public ecs::ReactiveSystem<InputEntity> {
public:
    void Execute() { Run(); }

protected:
    ContactReactiveSystem(Contexts& contexts, CollisionEventType eventType)
        : ReactiveSystem(contexts.input())
        , _contexts(contexts)
        , _eventType(eventType) {}

    std::unique_ptr<ecs::Collector<InputEntity>> GetTrigger(ecs::Context<InputEntity>& context) override {
        return context.CreateCollector(Events::Matcher(), ecs::GroupEvent::Added);
    }

    bool Filter(InputEntity& event) override {
        return NamesLiveEntities(event) && Events::Record(event).eventType == _eventType &&
               FilterDetector(*Events::Record(event).detectorEntity) &&
               FilterOther(*Events::Other(Events::Record(event)));
    }

    void Execute(const std::vector<InputEntity*>& events) override {
        for (InputEntity* event : events) {
            // An earlier event of the batch may have ended an entity this one names.
            if (!NamesLiveEntities(*event))
                continue;
            const auto& record = Events::Record(*event);
            ExecuteEvent(*event, *record.detectorEntity, *Events::Other(record));
        }
    }

    virtual bool FilterDetector(GameEntity& entity) = 0;
    virtual bool FilterOther(GameEntity& entity) = 0;
    virtual void ExecuteEvent(InputEntity& event, GameEntity& detector, GameEntity& other) = 0;

    Contexts& _contexts;
    CollisionEventType _eventType;

private:
    static bool NamesLiveEntities(const InputEntity& event) {
        if (!Events::Has(event))
            return false;
        const auto& record = Events::Record(event);
        return IsNamedEntity(record.detectorEntity, record.detectorCreationIndex) &&
               IsNamedEntity(Events::Other(record), Events::OtherCreationIndex(record));
    }
};

} // namespace Ostrel
