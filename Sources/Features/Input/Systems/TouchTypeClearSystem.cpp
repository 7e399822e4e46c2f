/*
 * Runs when a touch gains or loses Active and rewrites its type only where the two disagree, so a
 * type already given to an active touch is kept.
 */
#include "Sources/Features/Input/Systems/TouchTypeClearSystem.h"

#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Generated/Input/InputMatcher.h"

namespace Ostrel {

TouchTypeClearSystem::TouchTypeClearSystem(Contexts& contexts)
    : ReactiveSystem(contexts.input()) {}

std::unique_ptr<ecs::Collector<InputEntity>>
TouchTypeClearSystem::GetTrigger(ecs::Context<InputEntity>& context) {
    return context.CreateCollector(InputMatcher::Active(), ecs::GroupEvent::AddedOrRemoved);
}

bool TouchTypeClearSystem::Filter(InputEntity& entity) {
    return entity.hasTouchType();
}

void TouchTypeClearSystem::Execute(const std::vector<InputEntity*>& entities) {
    for (InputEntity* entity : entities) {
        const TouchType type = entity->touchType().value;
        // Activity is read now, not taken from the event: a touch switched off and on again
        // between two runs keeps its type.
        if (!entity->isActive() && type != TouchType::Unused)
            entity->ReplaceTouchType(TouchType::Unused);
        else if (entity->isActive() && type == TouchType::Unused)
            entity->ReplaceTouchType(TouchType::Undefined);
    }
}

} // namespace Ostrel
