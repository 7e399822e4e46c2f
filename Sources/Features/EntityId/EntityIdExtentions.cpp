/*
 * Wraps the id lookup of ContextsExtensions so that a caller can test and fetch in one call. A
 * failed lookup overwrites the caller's pointer with null.
 */
#include "Sources/Features/EntityId/EntityIdExtentions.h"

#include "Sources/Core/Ecs/Contexts.h"
#include "Sources/Generated/ContextsExtensions.h"

namespace Ostrel {

bool EntityIdExtentions::TryGetEntityWithId(GameContext& context, int id, GameEntity*& entity) {
    entity = ContextsExtensions::GetEntityWithEntityId(context, id);
    return entity != nullptr;
}

bool EntityIdExtentions::TryGetEntityWithId(MetaContext& context, int id, MetaEntity*& entity) {
    entity = ContextsExtensions::GetEntityWithEntityId(context, id);
    return entity != nullptr;
}

} // namespace Ostrel
