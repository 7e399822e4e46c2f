#pragma once

class GameEntity;
class MetaEntity;

namespace Ostrel {

// Gives the entity EntityId = its creation index, with a fresh serial.
void AssignEntityId(GameEntity& entity);
void AssignEntityId(MetaEntity& entity);

} // namespace Ostrel
