// Contact events as the physics bridge reports them, for tests of the
// systems that react to triggers and collisions without a physics world.
#pragma once

#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/Physics/PhysicsTypes.h"

namespace Ostrel::Testing {

class ContactEvents {
public:
    explicit ContactEvents(Contexts& contexts)
        : contexts_(contexts) {}

    // `detector`'s trigger met `other`, named as they are now.
    InputEntity& Trigger(GameEntity& detector, GameEntity& other,
                         CollisionEventType type = CollisionEventType::Enter) {
        InputEntity& event = *contexts_.input().CreateEntity();
        event.AddTrigger(&detector, &other, type, detector.creationIndex(), other.creationIndex());
        return event;
    }

    // The physics feature's end-of-step cleanup of the events.
    void Clear() {
        for (InputEntity* event : contexts_.input().GetGroup(InputMatcher::Trigger()).GetEntities())
            event->Destroy();
    }

private:
    Contexts& contexts_;
};

} // namespace Ostrel::Testing
