// Weak handles to game and meta entities that survive the entity's destruction,
// the reuse of its object and a reset of its context.
#pragma once

#include "Sources/Core/Ecs/Contexts.h"

namespace Ostrel {

template <typename TEntity>
class EntityReference {
public:
    EntityReference() = default;
    EntityReference(TEntity* entity) // NOLINT(google-explicit-constructor)
        : Entity(entity) {
        if (entity != nullptr && entity->hasEntityId()) {
            EntityId = entity->entityId().value;
            _serial = entity->entityId().serial;
        }
    }

    // The entity still exists, still has an id, and it is the id (and the
    // assignment) this reference was taken from.
    bool IsValid() const {
        return Entity != nullptr && Entity->hasEntityId() && Entity->entityId().value == EntityId &&
               Entity->entityId().serial == _serial;
    }

    TEntity* Get() const { return IsValid() ? Entity : nullptr; }
    operator TEntity*() const { return Get(); } // NOLINT(google-explicit-constructor)
    explicit operator int() const { return IsValid() ? EntityId : EntityIdComponent::NullId; }

    bool Equals(const TEntity* entity) const {
        if (entity == nullptr)
            return !IsValid();
        return IsValid() && Entity == entity;
    }
    bool Equals(int entityId) const {
        if (entityId == EntityIdComponent::NullId)
            return !IsValid();
        return IsValid() && EntityId == entityId;
    }

    // The fields keep the names the game's design gives them.
    // NOLINTBEGIN(readability-identifier-naming)
    TEntity* Entity = nullptr;
    int EntityId = EntityIdComponent::NullId;
    // NOLINTEND(readability-identifier-naming)

private:
    unsigned long long _serial = 0;
};

using GameEntityReference = EntityReference<GameEntity>;
using MetaEntityReference = EntityReference<MetaEntity>;

} // namespace Ostrel
