#pragma once

#include "Sources/Generated/Game/GameEntity.h"

namespace Ostrel {

// Whether an entity a contact event names is still the one it named: not
// destroyed, and not reused for another entity since (entities are pooled).
inline bool IsNamedEntity(const GameEntity* entity, int creationIndex) {
    return entity != nullptr && entity->isEnabled() && entity->creationIndex() == creationIndex;
}

} // namespace Ostrel
