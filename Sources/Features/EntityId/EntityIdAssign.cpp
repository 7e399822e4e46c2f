/*
 * Stamps an entity with its creation index and a serial drawn from one counter that game and meta
 * entities share.
 */
#include "Sources/Features/EntityId/EntityIdAssign.h"

#include "Sources/Core/Ecs/Contexts.h"

namespace Ostrel {
namespace {

// The first serial is 1, so 0 is not handed out at the start.
unsigned long long NextSerial() {
    static unsigned long long next = 0;
    return ++next;
}

template <typename TEntity>
void Assign(TEntity& entity, int lookupIndex) {
    auto* record = entity.template CreateComponent<EntityIdComponent>(lookupIndex);
    record->value = entity.creationIndex();
    record->serial = NextSerial();
    // An entity that already has the component gets it replaced, with a new serial.
    if (entity.HasComponent(lookupIndex))
        entity.ReplaceComponent(lookupIndex, record);
    else
        entity.AddComponent(lookupIndex, record);
}

} // namespace

void AssignEntityId(GameEntity& entity) {
    Assign(entity, GameComponentsLookup::EntityId);
}
void AssignEntityId(MetaEntity& entity) {
    Assign(entity, MetaComponentsLookup::EntityId);
}

} // namespace Ostrel
