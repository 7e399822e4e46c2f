#pragma once

class GameContext;
class GameEntity;
class MetaContext;
class MetaEntity;

namespace Ostrel {

// Lookups of entities by their id; the entity, or null, goes to `entity`.
struct EntityIdExtentions {
    static bool TryGetEntityWithId(GameContext& context, int id, GameEntity*& entity);
    static bool TryGetEntityWithId(MetaContext& context, int id, MetaEntity*& entity);
};

} // namespace Ostrel
