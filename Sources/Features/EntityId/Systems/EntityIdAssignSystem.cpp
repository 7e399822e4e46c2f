#include "Sources/Features/EntityId/Systems/EntityIdAssignSystem.h"

#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Features/EntityId/EntityIdAssign.h"

namespace Ostrel {

void EntityIdAssignSystem::Initialize() {
    // The listeners capture nothing, so they stay sound when this system goes first.
    _contexts.game().AddEntityCreatedListener(
        [](ecs::Context<GameEntity>&, GameEntity& entity) { AssignEntityId(entity); });
    _contexts.meta().AddEntityCreatedListener(
        [](ecs::Context<MetaEntity>&, MetaEntity& entity) { AssignEntityId(entity); });
}

} // namespace Ostrel
